// The weapon catalogue the game ships, for tests that go over every entry of it. A catalogue that
// does not load fails the test that asked, naming the problem.
#pragma once

#include "content/catalogue/weapon_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace test_support {

inline content::WeaponCatalogue shippedCatalogue() {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    if (auto* catalogue = std::get_if<content::WeaponCatalogue>(&loaded)) return *catalogue;
    ADD_FAILURE() << std::get<std::string>(loaded);
    return {};
}

} // namespace test_support
