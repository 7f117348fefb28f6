// The game's own script commands, run through the one table beside the engine's, on the real battle
// scene; and the help that lists every command from that table.
#include "app/game_commands.h"
#include "engine/automation/engine_commands.h"
#include "engine/automation/script_runner.h"
#include "game/battle/control.h"
#include "support/battle_fixture.h"

#include <set>
#include <sstream>

namespace {

class GameCommands : public test_support::BattleFixture {
protected:
    std::ostringstream out, err;
    int run(const std::string& script) {
        engine::ScriptRunner runner(
            engine, [this] { frames(1); }, out, err);
        EXPECT_TRUE(runner.addCommands(app::gameCommands()));
        std::istringstream in(script);
        err.str("");
        return runner.run(in);
    }
};

TEST_F(GameCommands, WeaponSelectsTheNextPlacementOrSaysWhyNot) {
    loadBattle();
    frames(1);
    auto* pointer = engine.findObjectOfType<game::control>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_GT(pointer->atkObj.size(), 2u);
    EXPECT_EQ(run("weapon 2\n"), 0) << err.str();
    EXPECT_EQ(pointer->objNum, 2);

    struct Case {
        const char* script;
        const char* reason;
    };
    for (Case c :
         {Case{"weapon 99\n", "line 1: weapon 99 does not exist (the scene has"},
          Case{"weapon -1\n", "line 1: weapon -1 does not exist"},
          Case{"weapon two\n", "line 1: weapon needs a whole number, got 'two'"},
          Case{"weapon 0x1\n", "line 1: weapon needs a whole number, got '0x1'"},
          Case{"weapon 1abc\n", "line 1: weapon needs a whole number, got '1abc'"},
          Case{"weapon 2.9\n", "line 1: weapon needs a whole number, got '2.9'"},
          Case{"weapon 4294967297\n", "line 1: weapon needs a whole number, got '4294967297'"},
          Case{"weapon 1 2\n", "line 1: usage: weapon N"},
          // Headless nothing is drawn, so there is nothing to write.
          Case{"screenshot /tmp/never.png\n", "line 1: could not write the screenshot '/tmp/never.png'"},
          Case{"screenshot\n", "line 1: usage: screenshot FILE"}}) {
        EXPECT_EQ(run(c.script), 2) << c.script;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
    EXPECT_EQ(pointer->objNum, 2) << "a refused weapon leaves the selection alone";
}

// Straight after "load game" the pointer control has not started yet; the selection still holds
// for the first placement.
TEST_F(GameCommands, WeaponRightAfterTheSceneLoadsSelectsTheFirstPlacement) {
    loadBattle();
    EXPECT_EQ(run("weapon 1\n"), 0) << err.str();
    EXPECT_EQ(run("weapon 99\n"), 2);
    EXPECT_NE(err.str().find("weapon 99 does not exist (the scene has"), std::string::npos) << err.str();
    frames(36); // past the battle's start delay
    engine.service<engine::Input>()->queuePointer(engine::PointerAction::Down, {640, 600});
    frames(1);
    auto* pointer = engine.findObjectOfType<game::control>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->heldWeapon(), nullptr);
    ASSERT_GT(pointer->atkObj.size(), 1u);
    EXPECT_EQ(pointer->heldWeapon()->gameObject().name(), pointer->atkObj[1]->name());
}

TEST_F(GameCommands, WeaponNeedsTheBattle) {
    engine.registerScene("bare", [](engine::Engine& e) { e.createObject("Nothing"); });
    engine.loadScene("bare");
    frames(1);
    EXPECT_EQ(run("weapon 0\n"), 2);
    EXPECT_NE(err.str().find("no pointer control in scene"), std::string::npos) << err.str();
}

// Every command that takes a fixed number of words refuses one more with its usage, the engine's and
// the game's alike (a PATH takes the rest of the line, spaces and all, so it has no extra words).
TEST_F(GameCommands, AnExtraWordIsAUsageErrorForEveryCommand) {
    loadBattle();
    frames(1);
    std::set<std::string_view> checked;
    for (auto table : {engine::engineCommands(), app::gameCommands()})
        for (const engine::ScriptCommand& c : table) {
            if (c.usage.find("PATH") != std::string_view::npos) continue;
            const std::string usage(c.usage);
            EXPECT_EQ(run(usage + " extra\n"), 2) << usage;
            EXPECT_NE(err.str().find("line 1: usage: " + usage + "\n"), std::string::npos) << err.str();
            checked.insert(c.name);
        }
    for (const char* name : {"prefs", "time", "dump", "key", "frames", "wait", "weapon"})
        EXPECT_TRUE(checked.count(name)) << name;
}

TEST(ScriptCommandsHelp, ListsEveryCommandOfBothTablesByItsUsage) {
    const std::string help = app::scriptCommandsHelp();
    for (auto table : {engine::engineCommands(), app::gameCommands()})
        for (const engine::ScriptCommand& c : table)
            EXPECT_NE(help.find("  " + std::string(c.usage) + "\n"), std::string::npos) << c.name;
    EXPECT_NE(help.find("  slide PATH VALUE\n"), std::string::npos);
    EXPECT_NE(help.find("  weapon N\n"), std::string::npos);
}

} // namespace
