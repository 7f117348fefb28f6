// Every weapon of the shipped catalogue in the real battle: looked up by its id, selected with the
// script command "weapon N", placed by a press on the floor in front of the dummy, held and let go, it
// is the weapon placed and it scores on the dummy within the time a tank's whole visit may take.
#include "support/battle_fixture.h"
#include "support/shipped_catalogue.h"

#include "app/game_commands.h"
#include "content/catalogue/weapon_catalogue.h"
#include "engine/automation/engine_commands.h"
#include "engine/automation/script_runner.h"
#include "engine/input/input.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"

#include <cctype>
#include <sstream>
#include <variant>

namespace {

using test_support::shippedCatalogue;

std::vector<std::string> shippedIds() {
    std::vector<std::string> ids;
    for (const content::WeaponEntry& entry : shippedCatalogue().weapons)
        ids.push_back(entry.id);
    return ids;
}

class EveryWeapon : public test_support::BattleFixture, public ::testing::WithParamInterface<std::string> {
protected:
    int runScript(const std::string& script) {
        std::ostringstream out;
        engine::ScriptRunner runner(
            engine, [this] { frames(1); }, out, err);
        EXPECT_TRUE(runner.addCommands(app::gameCommands()));
        std::istringstream in(script);
        return runner.run(in);
    }
    // Frames until the coins grow or `seconds` have passed; whether they grew.
    bool scoresWithin(game::gameManage& manager, double seconds, int before) {
        for (int i = 0; i < int(seconds * 60) && manager.coinCount == before; ++i)
            frames(1);
        return manager.coinCount > before;
    }
    std::ostringstream err;
};

TEST_P(EveryWeapon, IsPlacedByItsIndexAndScoresOnTheDummy) {
    const content::WeaponCatalogue catalogue = shippedCatalogue();
    int index = -1;
    for (size_t i = 0; i < catalogue.weapons.size(); ++i)
        if (catalogue.weapons[i].id == GetParam()) index = int(i);
    ASSERT_GE(index, 0);
    const content::WeaponEntry& entry = catalogue.weapons[size_t(index)];

    ASSERT_EQ(runScript("load game\nwait 0.6\nweapon " + std::to_string(index) + "\n"), 0) << err.str();
    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pointer = engine.findObjectOfType<game::control>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(pointer, nullptr);
    ASSERT_EQ(manager->atkObj.size(), catalogue.weapons.size());
    EXPECT_EQ(manager->atkObj[size_t(index)]->name(), entry.name) << "the battle keeps the catalogue's order";

    auto* input = engine.service<engine::Input>();
    const glm::vec2 floorBeforeTheDummy{640, 560};
    const int before = manager->coinCount;
    input->queuePointer(engine::PointerAction::Down, floorBeforeTheDummy);
    frames(1);
    ASSERT_NE(pointer->heldWeapon(), nullptr) << "nothing was placed";
    EXPECT_EQ(pointer->heldWeapon()->gameObject().name(), entry.name);

    // Guns, bows and prop launchers score while held; a knife is thrown and a tank called in on release.
    bool scored = scoresWithin(*manager, 3.0, before);
    input->queuePointer(engine::PointerAction::Up, floorBeforeTheDummy);
    frames(1);
    scored = scored || scoresWithin(*manager, 30.0, before);
    EXPECT_TRUE(scored) << entry.id << " never scored on the dummy";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogue, EveryWeapon, ::testing::ValuesIn(shippedIds()), testName);

} // namespace
