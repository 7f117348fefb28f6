// The weapon selector in the real game, headless, driven by the names of its controls through the
// scripts tests/scenarios/selector_*.txt: paging every list, unlocking at the exact price and failing,
// selecting and placing, three auto-fire runs, unlock-all (also during a run), the battle's texts in several
// languages, and the page rule at 12 and 13 weapons in a catalogue made here.
#include "support/game_run.h"

#include "engine/store/prefs_store.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;
using nlohmann::json;

// The leading space lets the result be appended straight after the store path; without it the two
// would run together into one argument. RR_TEST_DIR is joined in as a string literal at compile
// time, so `name` is just the file name inside the scenarios folder.
std::string script(const char* name) {
    return std::string(" --script " RR_TEST_DIR "/scenarios/") + name;
}

// Seeds the save file, so it has to run before runGame. The PrefsStore lives only inside this
// call, so the test no longer holds the store when the game starts on the same path.
void store(const TempFolder& folder, const std::vector<std::pair<std::string, int>>& values) {
    engine::PrefsStore prefs(folder.store());
    prefs.setMany(values);
}

// An object without the field counts as hidden. A reply that is not an object, such as null, makes
// value() throw, so it fails the test instead of passing as hidden.
bool shown(const json& object) {
    return object.value("activeInHierarchy", false);
}

// Reads the Image component's colour as four numbers in array order into a vec4. The array must
// have at least four entries, since indexing a const json does no checked lookup. Converting to
// float here is what lets callers compare with float literals by plain equality.
glm::vec4 colorOf(const json& object) {
    const json c = fieldsOf(object, "Image")["color"];
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

// Each query of selector_pages.txt is an object that must be shown or hidden at that point.
TEST(SelectorScenario, EveryListPagesByItsButtonsKeysAndTheWheelAndKeepsItsPage) {
    // Nothing is seeded, so the run starts from whatever the game does with a store that holds no
    // values.
    TempFolder folder;
    GameRun run = runGame("--prefs " + folder.store() + script("selector_pages.txt"));
    ASSERT_EQ(run.status, 0);
    // Pair i belongs to reply i, so this table follows the order of the queries in the script.
    // Names repeat because the same control is asked about again after later steps: weapon19 is
    // hidden at reply 11 and shown at reply 13. A query added to or taken from the script needs
    // the same change at the same place here.
    const std::vector<std::pair<const char*, bool>> expected = {{"WeaponsSelector", true},
                                                                {"ShowWeaponsSelector", false},
                                                                {"NextPage", false},
                                                                {"Selected", true},
                                                                {"WeaponCategories1", true},
                                                                {"WeaponCategories0", false},
                                                                {"Selected", true},
                                                                {"Selected", false},
                                                                {"NextPage", true},
                                                                {"PrevPage", false},
                                                                {"weapon17", true},
                                                                {"weapon19", false},
                                                                {"weapon17", false},
                                                                {"weapon19", true},
                                                                {"weapon29", true},
                                                                {"NextPage", false},
                                                                {"PrevPage", true},
                                                                {"WeaponCategories2", true},
                                                                {"weapon27", true},
                                                                {"weapon19", true},
                                                                {"PrevPage", true},
                                                                {"NextPage", false},
                                                                {"weapon0", true},
                                                                {"weapon17", true},
                                                                {"weapon19", false},
                                                                {"weapon19", true},
                                                                {"weapon19", false},
                                                                {"weapon19", true},
                                                                {"weapon19", false},
                                                                {"WeaponsSelector", false},
                                                                {"ShowWeaponsSelector", true}};
    // Must stop the test on a mismatch, because the loop below indexes the replies by the table's
    // length.
    ASSERT_EQ(run.replies.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Checking the name as well as the state catches a script and table that have slipped
        // against each other, where neighbouring true and false values might still agree by
        // chance.
        EXPECT_EQ(run.replies[i]["name"], expected[i].first) << "reply " << i;
        EXPECT_EQ(shown(run.replies[i]), expected[i].second) << "reply " << i << ": " << expected[i].first;
    }
}

// The revolver costs 300: with exactly 300 the unlock leaves 0; with 1300 the counter shows the plain
// 1000 (not "1K") until the next hit. The magnum (5500) is then out of reach either way.
class UnlockScenario : public ::testing::TestWithParam<std::pair<int, std::string>> {};

TEST_P(UnlockScenario, AnUnlockPaysStoresSelectsAndAnnouncesAndAShortfallShowsNoMoney) {
    // `plain` is the text expected right after the purchase: 300 - 300 gives "0", and 1300 - 300
    // gives "1000".
    const auto [coins, plain] = GetParam();
    TempFolder folder;
    store(folder, {{"coin", coins}});
    GameRun run = runGame("--prefs " + folder.store() + script("selector_unlock.txt"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 19u);
    const auto& r = run.replies;
    EXPECT_FALSE(shown(r[0])) << "a locked gun has no auto-fire button";
    EXPECT_EQ(r[1]["text"], "300");
    EXPECT_EQ(r[2]["value"], coins - 300);
    // Replies 2 and 3 are the stored side of the purchase, the balance and then the unlock flag,
    // while reply 4 is the text on screen.
    EXPECT_EQ(r[3]["value"], 1);
    EXPECT_EQ(r[4]["text"], plain);
    EXPECT_TRUE(shown(r[5]));
    EXPECT_EQ(fieldsOf(r[6], "Image")["sprite"], "icon:Revolver");
    EXPECT_FALSE(shown(r[7])) << "the unlock button is gone";
    EXPECT_TRUE(shown(r[8])) << "the auto-fire button of the new gun";
    // The comparison is exact, with no tolerance, so a small change to the highlight colour fails
    // here.
    EXPECT_EQ(colorOf(r[9]), glm::vec4(0.32f, 1.0f, 0.0f, 1.0f)) << "the new weapon is the selected one";
    EXPECT_EQ(colorOf(r[10]), glm::vec4(1.0f)) << "weapon 0 no longer";
    EXPECT_FALSE(shown(r[11]));
    EXPECT_TRUE(shown(r[12])) << "noMoneyUI";
    // Both forms mean that the weapon is still locked: no value under the key, or a stored 0.
    EXPECT_TRUE(r[13]["value"].is_null() || r[13]["value"] == 0);
    // The same balance as in reply 2: the refused purchase took nothing.
    EXPECT_EQ(r[14]["value"], coins - 300);
    EXPECT_FALSE(shown(r[15]));
    EXPECT_FALSE(shown(r[16])) << "a touch on the play area closes the selector";
    EXPECT_EQ(r[17]["name"], "Revolver") << "the unlocked weapon is the one placed";
    const std::string after = r[18]["text"];
    EXPECT_NE(after, plain) << "hits paid, and the counter is back to its own format";
    // Only the larger case can promise the suffix. It goes on from 1000 and hits add to that, so
    // the counter stays in the thousands; the smaller case goes on from 0 and may still be below
    // 1000 here.
    if (coins >= 1000) {
        EXPECT_EQ(after.back(), 'K') << after;
    }
}

// The generator names the cases coins300 and coins1300. GoogleTest wants these suffixes unique and
// made of letters, digits and underscores, so two cases with the same coins would clash.
INSTANTIATE_TEST_SUITE_P(Coins, UnlockScenario,
                         ::testing::Values(std::make_pair(300, std::string("0")),
                                           std::make_pair(1300, std::string("1000"))),
                         [](const auto& p) { return "coins" + std::to_string(p.param.first); });

TEST(SelectorScenario, WeaponFiveUnlockedAndPickedShowsNoAutoFire) {
    TempFolder folder;
    store(folder, {{"coin", 900}});
    GameRun run = runGame("--prefs " + folder.store() + script("selector_unlock_five.txt"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 3u);
    // Shows that the unlock really happened. Without it the two checks below could pass on a
    // weapon that is still locked, since a locked one shows no auto-fire button either.
    EXPECT_EQ(run.replies[0]["value"], 1);
    EXPECT_FALSE(shown(run.replies[1])) << "its auto-fire button";
    EXPECT_FALSE(shown(run.replies[2])) << "its countdown";
}

TEST(SelectorScenario, ThreeAutoFireRunsFillTheSpotsCountDownAndEnd) {
    TempFolder folder;
    // The weapons are stored as already unlocked, so the script needs no coins and no purchases
    // before it starts the runs.
    store(folder, {{"atkObj1", 1}, {"atkObj2", 1}, {"atkObj3", 1}, {"atkObj4", 1}, {"atkObj5", 1}});
    GameRun run = runGame("--prefs " + folder.store() + script("selector_auto_fire.txt"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 15u);
    const auto& r = run.replies;
    EXPECT_FALSE(shown(r[0])) << "weapon 0 never shows auto-fire";
    EXPECT_FALSE(shown(r[1])) << "weapon 5 never shows auto-fire";
    EXPECT_TRUE(shown(r[2]));
    EXPECT_EQ(r[3]["text"], "00:29");
    // Replies 4, 5 and 6 are spots 0, 1 and 2. A spot's own active flag is turned off while a run
    // occupies it, so false means taken and true means free, as the last check of this test reads
    // it.
    for (int spot : {4, 5, 6})
        EXPECT_FALSE(r[size_t(spot)]["activeSelf"].get<bool>()) << "spot " << spot - 4 << " taken";
    EXPECT_EQ(r[7]["text"], "") << "a fourth run found no spot";
    EXPECT_TRUE(shown(r[8]));
    EXPECT_FALSE(shown(r[9])) << "an idle auto-fire button goes at a press on an attack button";
    EXPECT_TRUE(shown(r[10])) << "a running one stays";
    EXPECT_EQ(r[11]["text"], "00:09");
    EXPECT_FALSE(shown(r[12])) << "gone when its run ends";
    EXPECT_EQ(r[13]["text"], "");
    EXPECT_TRUE(r[14]["activeSelf"].get<bool>()) << "the spot is free again";
}

TEST(SelectorScenario, UnlockAllClosesTheSelectorStoresEveryWeaponAndRebuildsTheButtonsUnlocked) {
    TempFolder folder;
    GameRun run = runGame("--prefs " + folder.store() + script("selector_buy_all.txt"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    EXPECT_FALSE(shown(run.replies[0]));
    EXPECT_EQ(run.replies[1]["value"], 1);
    EXPECT_FALSE(shown(run.replies[2])) << "no price left on the rebuilt button";
    EXPECT_TRUE(shown(run.replies[3])) << "the guns are still on their second page";
    // A page holds twelve weapons, so nine on the second page stands for 12 + 9 = 21 guns in the
    // shipped catalogue. Adding or removing a gun there changes this number.
    EXPECT_EQ(run.replies[4].size(), 9u) << "the nine guns of the second page";
}

// The copies on the auto-fire spots in a dump, by name.
std::vector<std::string> autoFireCopies(const json& dump) {
    std::vector<std::string> names;
    // Looks at the root objects only, not at their children. A copy is recognised by its
    // autoFireCD component, because fieldsOf gives null for an object that lacks it; the name
    // plays no part in the choice.
    for (const json& root : dump)
        if (!fieldsOf(root, "autoFireCD").is_null()) names.push_back(root["name"]);
    return names;
}

TEST(SelectorScenario, UnlockAllDuringAnAutoFireRunLeavesThatRunTheWeaponsOnlyOne) {
    TempFolder folder;
    store(folder, {{"atkObj1", 1}, {"atkObj2", 1}});
    GameRun run = runGame("--prefs " + folder.store() + script("selector_auto_fire_unlock_all.txt"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 8u);
    const auto& r = run.replies;
    EXPECT_TRUE(shown(r[0])) << "the rebuilt button shows the run";
    EXPECT_EQ(fieldsOf(r[0], "Button")["interactable"], false);
    EXPECT_EQ(r[1]["text"], "00:24") << "its countdown goes on from where the run is";
    // Replies 2 and 3 are two different spots: the first still taken, the second still free.
    // Together with the single copy counted below they rule out a second run, whether it would
    // show as a spot taken or as an extra object.
    EXPECT_FALSE(r[2]["activeSelf"].get<bool>()) << "the run keeps its spot";
    EXPECT_TRUE(r[3]["activeSelf"].get<bool>()) << "the press on the rebuilt button took no second spot";
    EXPECT_EQ(autoFireCopies(r[4]).size(), 1u);
    EXPECT_FALSE(shown(r[5])) << "gone when the run ends";
    // The button's own flag has to drop as well as its visibility, so the end of the run reached
    // the rebuilt button and not just the one it was started from.
    EXPECT_EQ(fieldsOf(r[5], "btncontrol")["autoDO"], false);
    EXPECT_TRUE(r[6]["activeSelf"].get<bool>());
    EXPECT_TRUE(autoFireCopies(r[7]).empty());
}

// One row of the table below. `texts` needs all eight entries because the test reads indexes 0 to
// 7 unchecked, and `name` becomes the suffix of the test's name, so it may hold only letters,
// digits and underscores.
struct Language {
    const char* name;
    int lang;                       // -1: no "lang" key
    std::vector<std::string> texts; // the seven slots, then the auto-fire label
};

class TextsScenario : public ::testing::TestWithParam<Language> {};

TEST_P(TextsScenario, TheSlotsAndBothAutoFireLabelsAreInTheStoredLanguage) {
    const Language& l = GetParam();
    TempFolder folder;
    // Two unlocked weapons give two auto-fire buttons, so the label can be checked on more than
    // one of them.
    std::vector<std::pair<std::string, int>> values = {{"atkObj1", 1}, {"atkObj2", 1}};
    // With -1 the key is left out altogether rather than stored as a number, which puts the game's
    // own default to the test: the MissingIsGerman row expects German texts.
    if (l.lang >= 0) values.emplace_back("lang", l.lang);
    store(folder, values);
    GameRun run = runGame("--prefs " + folder.store() + script("selector_texts.txt"));
    ASSERT_EQ(run.status, 0);
    // Seven slots, one list of the shown auto-fire buttons, and the two labels: 7 + 1 + 2 = 10.
    ASSERT_EQ(run.replies.size(), 10u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(run.replies[i]["text"], l.texts[i]) << "slot " << i;
    EXPECT_EQ(run.replies[7].size(), 2u) << "two auto-fire buttons shown";
    EXPECT_EQ(run.replies[8]["text"], l.texts[7]);
    EXPECT_EQ(run.replies[9]["text"], l.texts[7]);
}

// In each row the first and fifth slots carry the same word, which is intended. The texts are
// compared byte for byte, so accents, capitals and the space before "!!" in the Portuguese row all
// count.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextsScenario,
    ::testing::Values(Language{"English",
                               3,
                               {"Weapons", "Guns", "Items", "Special", "Weapons", "Congratulations",
                                "No money!!", "Auto Fire"}},
                      Language{"Portuguese",
                               5,
                               {"Armas", "Pistola", "Itens", "Especial", "Armas", "Parabéns",
                                "Sem dinheiro !!", "Disparo automático"}},
                      Language{"MissingIsGerman",
                               -1,
                               {"Bewaffnung", "Waffen", "Artikel", "Besondere", "Bewaffnung", "Glückwünsche",
                                "Kein Geld!!", "Automatisches Brennen"}},
                      Language{"Russian",
                               6,
                               {"оружие", "Пушки", "Предметы", "Особый", "оружие", "Поздравляю",
                                "Нет денег!!", "Автоматическая стрельба"}}),
    [](const auto& p) { return std::string(p.param.name); });

// A catalogue of the shipped catalogue's first `guns` guns and nothing else, with the shipped accessories.
std::string gunsOnlyData(const TempFolder& folder, size_t guns) {
    const std::filesystem::path shipped = RR_TEST_DIR "/../content/data";
    // The whole document is read and only its "weapons" array is replaced further down, so the
    // other top-level entries reach the game as shipped.
    json catalogue = json::parse(std::ifstream(shipped / "weapons.json"));
    json kept = json::array();
    // Keeps the guns in their shipped order and stops adding at `guns`. If the shipped catalogue
    // had fewer, the result would simply be shorter, and the page counts in the test would fail.
    for (const auto& w : catalogue["weapons"])
        if (w["category"] == "Gun" && kept.size() < guns) kept.push_back(w);
    catalogue["weapons"] = kept;
    std::ofstream(folder.dir / "weapons.json") << catalogue.dump(2);
    // The game is pointed at this folder for its data, so the accessories have to lie beside the
    // new catalogue. copy_file throws when the target exists, so this function can be called only
    // once per folder.
    std::filesystem::copy_file(shipped / "accessories.json", folder.dir / "accessories.json");
    // An environment assignment in the form that runGame takes as its second argument.
    return "RR_DATA_DIR=" + folder.dir.string();
}

TEST(SelectorScenario, TwelveGunsFitOnePageAndAThirteenthIsShownAloneOnTheSecond) {
    // The two sizes lie on either side of the page limit. Twelve guns fill one page and need no
    // next button; thirteen still show twelve at first, and the button appears for the last one.
    for (size_t guns : {12u, 13u}) {
        TempFolder folder;
        const std::string data = gunsOnlyData(folder, guns);
        GameRun run = runGame("--prefs " + folder.store() + script("selector_page_size.txt"), data);
        ASSERT_EQ(run.status, 0) << guns;
        ASSERT_EQ(run.replies.size(), 3u) << guns;
        EXPECT_EQ(shown(run.replies[0]), guns == 13) << guns << " guns: the next page button";
        EXPECT_FALSE(shown(run.replies[1])) << guns;
        EXPECT_EQ(run.replies[2].size(), 12u) << guns;
    }
    // The loop's folders are gone by now, so the thirteen-gun catalogue is built again for a
    // script that turns to the second page.
    TempFolder folder;
    const std::string data = gunsOnlyData(folder, 13);
    GameRun run = runGame("--prefs " + folder.store() + script("selector_thirteenth.txt"), data);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    // Stops the test before the next line indexes the first element of a list that might be empty.
    ASSERT_EQ(run.replies[0].size(), 1u);
    // Weapon names count from zero, so weapon12 is the thirteenth gun: weapon0 to weapon11 fill
    // the first page.
    EXPECT_EQ(run.replies[0][0]["path"], "Canvas/WeaponsSelector/WeaponCategories1/weapon12/btnAtkObj");
    EXPECT_FALSE(shown(run.replies[1]));
    EXPECT_TRUE(shown(run.replies[2]));
    EXPECT_EQ(run.replies[3].size(), 12u) << "paging back shows the first twelve";
}

} // namespace
