// The weapon catalogue's parser and checks, fed arbitrary bytes as weapons.json. A rejected file must
// get a message naming the file and the problem; an accepted one must hold what the game relies on.
#include "content/catalogue/weapon_catalogue.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = content::parseWeaponCatalogue(text, "weapons.json");
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fuzz::expectClearMessage(*error, "weapons.json: ");
        return 0;
    }
    const auto& catalogue = std::get<content::WeaponCatalogue>(parsed);
    if (catalogue.weapons.empty()) fuzz::fail("an accepted catalogue has a weapon", "");
    if (!std::isfinite(catalogue.autoFireCD) || catalogue.autoFireCD <= 0 ||
        catalogue.autoFireCD > content::kMaxAutoFireCD)
        fuzz::fail("an accepted catalogue has a sane auto-fire run", "");
    for (const auto& w : catalogue.weapons)
        if (w.id.empty() || w.name.empty() || w.price < 0) fuzz::fail("an accepted weapon is whole", w.id);
    return 0;
}
