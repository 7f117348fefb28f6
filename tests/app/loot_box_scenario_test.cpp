// Loot boxes played headless on the real game: each box bought with exactly its price and refused
// one coin short, the opening's timing frame by frame, the banner for what a box gave, a tap on a slot
// wearing its accessory, and a kill in the middle of an opening that leaves the purchase whole.
#include "engine/store/prefs_store.h"
#include "support/game_run.h"
#include "support/running_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;
using nlohmann::json;

const std::string kBinary = std::string(RR_BINARY_DIR) + "/app/ragdoll-range";
const std::string kMenu = "load charSelect\nframes 2\nclick OpenLootMenu\n";

void seedStore(const TempFolder& folder, int coins, std::vector<std::pair<std::string, int>> more = {}) {
    engine::PrefsStore prefs(folder.store());
    more.emplace_back("coin", coins);
    more.emplace_back("CleanUpdated", 1); // no take-back of old items at the start
    prefs.setMany(more);
}

std::string writeScript(const TempFolder& folder, const std::string& text) {
    const std::string path = (folder.dir / "loot.txt").string();
    std::ofstream(path) << text;
    return path;
}

// The owned accessories of a store, "type_item" → value.
std::map<std::string, int> ownedKeys(const std::string& store) {
    std::map<std::string, int> owned;
    const std::regex ownedKey("[0-9]+_[0-9]+");
    for (auto& [key, value] : engine::PrefsStore(store).all())
        if (std::regex_match(key, ownedKey)) owned[key] = value;
    return owned;
}

// An owned key a box can give: no sixth type of a tier (5, 11, 17), no none item, no last item of the
// shipped lists of seven.
bool drawable(const std::string& key) {
    const int type = std::stoi(key.substr(0, key.find('_')));
    const int item = std::stoi(key.substr(key.find('_') + 1));
    return type >= 0 && type <= 16 && type % 6 != 5 && item >= 1 && item <= 5;
}

struct Purchase {
    int box, coins;
    bool bought;
};

class LootBoxPurchase : public ::testing::TestWithParam<Purchase> {};

TEST_P(LootBoxPurchase, ExactlyThePriceBuysTheBoxAndOneCoinLessDoesNothingVisible) {
    const Purchase p = GetParam();
    TempFolder folder;
    seedStore(folder, p.coins);
    const std::string box = std::to_string(p.box);
    const GameRun run = runGame("--seed 7 --prefs " + folder.store() + " --script " +
                                writeScript(folder, kMenu + "click ChooseLootBox" + box +
                                                        "\nframes 1\npref coin\nfind LootMenu\n"
                                                        "find LootBoxChoose\nfind gameManage\n"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_EQ(run.replies[0]["value"], p.bought ? 0 : p.coins);
    EXPECT_EQ(run.replies[1]["activeSelf"], !p.bought);
    EXPECT_EQ(run.replies[2]["activeSelf"], p.bought);
    EXPECT_EQ(game_run::fieldsOf(run.replies[3], "gameManage_charSelect")["LastScreenTypeIndex"], p.box)
        << "the shop's screen follows the box, bought or not";
    const std::map<std::string, int> owned = ownedKeys(folder.store());
    if (!p.bought) {
        EXPECT_TRUE(owned.empty());
        return;
    }
    // Three draws, two of which may be the same accessory.
    EXPECT_GE(owned.size(), 1u);
    EXPECT_LE(owned.size(), 3u);
    for (auto& [key, value] : owned) {
        EXPECT_EQ(value, 1) << key;
        EXPECT_TRUE(drawable(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, LootBoxPurchase,
                         ::testing::Values(Purchase{1, 2000, true}, Purchase{1, 1999, false},
                                           Purchase{2, 10000, true}, Purchase{2, 9999, false},
                                           Purchase{3, 50000, true}, Purchase{3, 49999, false}),
                         [](const auto& c) {
                             return "Box" + std::to_string(c.param.box) +
                                    (c.param.bought ? "ExactPrice" : "OneCoinShort");
                         });

// Headless frames are 1/60 s, and every wait of the opening is a whole number of them: from the
// purchase, the build-up at 0.55 s (frame 33), the open box at 2.10 s (126), the slots 0.25 s apart
// (141, 156, 171), the markers 0.4 s after the last slot and then 0.2 s apart (195, 207, 219).
TEST(LootBoxOpening, EachStepComesOnItsFrameAndTheLightFadesFromFiveToNothingInOnePointEightSeconds) {
    struct Step {
        int frame;
        const char* path;
    };
    const Step steps[] = {
        {33, "Loot_Box_FX/buildupGlow"},
        {33, "Loot_Box_FX/lootBoxFX"},
        {126, "Loot_Box_FX/godRays"},
        {141, "Items/Slot1"},
        {156, "Items/Slot2"},
        {171, "Items/Slot3"},
        {195, "Slot1/SelectButton3D0"},
        {195, "LootBoxChoose/SelectionInfo"}, // the hint to tap, with the first marker
        {207, "Slot2/SelectButton3D1"},
        {219, "Slot3/SelectButton3D2"},
    };
    // The light's intensity at frames after the purchase: dark before the fade, then 5 → 0 over
    // 108 frames, the first of which is the frame the box opens.
    const std::pair<int, double> light[] = {{125, 0.0},
                                            {126, 5.0 * (1 - 1.0 / 108)},
                                            {180, 5.0 * (1 - 55.0 / 108)},
                                            {232, 5.0 / 108},
                                            {233, 0.0}};

    TempFolder folder;
    seedStore(folder, 10000);
    // One query a step and a light sample, each at the frame before and at its own.
    std::vector<std::pair<int, std::string>> queries;
    for (const Step& s : steps) {
        queries.emplace_back(s.frame - 1, std::string("find ") + s.path);
        queries.emplace_back(s.frame, std::string("find ") + s.path);
    }
    for (auto [frame, intensity] : light)
        queries.emplace_back(frame, "find Loot_Box_FX/insideLight");
    std::stable_sort(queries.begin(), queries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string script = kMenu + "click ChooseLootBox2\n";
    int now = 0;
    for (auto& [frame, query] : queries) {
        if (frame > now) script += "frames " + std::to_string(frame - now) + "\n";
        now = frame;
        script += query + "\n";
    }
    const std::string log = (folder.dir / "log.txt").string();
    const GameRun run =
        runGame("--seed 5 --prefs " + folder.store() + " --script " + writeScript(folder, script), "", log);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), queries.size());

    std::map<std::pair<int, std::string>, json> seen;
    for (size_t i = 0; i < queries.size(); ++i)
        seen[queries[i]] = run.replies[i];
    auto at = [&](int frame, const std::string& query) { return seen[std::make_pair(frame, query)]; };
    for (const Step& s : steps) {
        const std::string query = std::string("find ") + s.path;
        EXPECT_EQ(at(s.frame - 1, query)["activeInHierarchy"], false)
            << s.path << " at frame " << s.frame - 1;
        EXPECT_EQ(at(s.frame, query)["activeInHierarchy"], true) << s.path << " at frame " << s.frame;
    }
    for (auto [frame, intensity] : light)
        EXPECT_NEAR(
            game_run::fieldsOf(at(frame, "find Loot_Box_FX/insideLight"), "Light")["intensity"].get<double>(),
            intensity, 1e-4)
            << "frame " << frame;

    // The advanced box names each slot's tier in the log.
    std::ifstream lines(log);
    int tiers = 0;
    for (std::string line; std::getline(lines, line);)
        if (line == "Basic" || line == "Advanced" || line == "Unique") ++tiers;
    EXPECT_EQ(tiers, 3);
}

// What a box announces on the real menu. Seed 5's basic box draws one accessory twice and another
// once: learnt from a first run, the box is bought again with the same seed in fresh stores where some
// of what it draws is owned beforehand. The banner (text slot 59) shows as the last slot is revealed
// when the box gave something new, and not at all when all it drew was owned, the pair included. The
// three awards come in one frame, so the scene shows one banner a box however many slots announce;
// that each new accessory announces once is the component test's (loot_box_test).
TEST(LootBoxBanner, OnlyAccessoriesNotOwnedBeforeAreAnnouncedAsTheLastSlotShows) {
    const std::string buy = kMenu + "click ChooseLootBox1\n";
    const auto drawsOf = [](const json& fx) {
        std::vector<std::string> keys;
        const json fields = game_run::fieldsOf(fx, "Loot_Box_FX");
        for (const json& d : fields["LootIndex"])
            keys.push_back(std::to_string(d[0].get<int>()) + "_" + std::to_string(d[1].get<int>()));
        return keys;
    };
    std::vector<std::string> drawn;
    {
        TempFolder folder;
        seedStore(folder, 2000, {{"lang", 3}});
        const GameRun run = runGame("--seed 5 --prefs " + folder.store() + " --script " +
                                    writeScript(folder, buy + "wait 4\nfind Loot_Box_FX\n"));
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 1u);
        drawn = drawsOf(run.replies[0]);
    }
    ASSERT_EQ(drawn.size(), 3u);
    // The pair and the one drawn once, whichever slots they are in.
    std::string twice, once;
    for (const std::string& key : drawn)
        (std::count(drawn.begin(), drawn.end(), key) == 2 ? twice : once) = key;
    ASSERT_FALSE(twice.empty() || once.empty())
        << "seed 5 no longer draws one accessory twice: " << drawn[0] << " " << drawn[1] << " " << drawn[2];

    struct Case {
        const char* name;
        std::vector<std::string> ownedBefore;
        bool announced;
    };
    const Case cases[] = {
        {"nothing owned", {}, true},
        {"the pair owned", {twice}, true},
        {"the single one owned", {once}, true},
        {"both owned", {twice, once}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::vector<std::pair<std::string, int>> before{{"lang", 3}};
        for (const std::string& key : c.ownedBefore)
            before.emplace_back(key, 1);
        seedStore(folder, 2000, before);
        // The last slot shows on the 171st frame after the purchase (see the opening's timing above).
        const GameRun run = runGame("--seed 5 --prefs " + folder.store() + " --script " +
                                    writeScript(folder, buy + "frames 170\nfind succesText\nframes 1\n"
                                                              "find succesText\nfind Loot_Box_FX\n"
                                                              "wait 3\nfind succesText\n"));
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 4u);
        ASSERT_EQ(drawsOf(run.replies[2]), drawn) << "the same seed draws the same box";
        const auto banner = [&](size_t reply) {
            return std::make_pair(run.replies[reply]["activeSelf"].get<bool>(),
                                  game_run::fieldsOf(run.replies[reply], "Text")["text"].get<std::string>());
        };
        EXPECT_EQ(banner(0), std::make_pair(false, std::string())) << "nothing before the last slot";
        EXPECT_EQ(banner(1), c.announced ? std::make_pair(true, std::string("Loot  success"))
                                         : std::make_pair(false, std::string()));
        EXPECT_EQ(banner(3), std::make_pair(false, std::string(c.announced ? "Loot  success" : "")))
            << "gone by itself, and nothing announced after it";
        std::map<std::string, int> expected;
        for (const std::string& key : drawn)
            expected[key] = 1;
        EXPECT_EQ(ownedKeys(folder.store()), expected);
        EXPECT_EQ(engine::PrefsStore(folder.store()).getInt("coin", -1), 0);
    }
}

// Reads the game's replies until one line parses as JSON.
json nextReply(game_run::RunningGame& game) {
    auto line = game.readLine(std::chrono::seconds(20));
    return line ? json::parse(*line, nullptr, false) : json();
}

// A unique box gives a mask in one of its slots (seed 3); with glasses worn, a tap on that slot, or
// its number key, wears the mask and takes the glasses off.
class LootBoxPick : public ::testing::TestWithParam<bool> {};

TEST_P(LootBoxPick, ATapOrTheNumberKeyOfASlotWearsItsAccessoryAndTakesOffWhatClashes) {
    const bool byKey = GetParam();
    TempFolder folder;
    seedStore(folder, 50000, {{"S_1", 2}, {"1_2", 1}});
    const std::string log = (folder.dir / "log.txt").string();
    game_run::RunningGame game(
        {kBinary, "--headless", "--seed", "3", "--prefs", folder.store(), "--script", "-"}, log);
    // A number key before the markers show picks nothing.
    game.send(kMenu + "click ChooseLootBox3\nframes 60\n" + (byKey ? "key 1\nkey 2\nkey 3\n" : "") +
              "wait 4\nfind Loot_Box_FX\nfind GetBackToCharSelect\n");
    const json fx = game_run::fieldsOf(nextReply(game), "Loot_Box_FX");
    EXPECT_EQ(nextReply(game)["activeSelf"], false) << "the way back shows after a pick";
    ASSERT_TRUE(fx.is_object());
    int slot = 0, type = 0, item = 0;
    for (int n = 1; n <= 3 && !slot; ++n) {
        const json drawn = fx["LootIndex"][size_t(n - 1)];
        if (drawn[0] >= 12 && drawn[0] <= 15) slot = n, type = drawn[0], item = drawn[1];
    }
    ASSERT_NE(slot, 0) << "seed 3 no longer draws a mask: " << fx["LootIndex"];
    const std::string marker = "Slot" + std::to_string(slot) + "/SelectButton3D" + std::to_string(slot - 1);
    const std::string pick = byKey ? "key " + std::to_string(slot) : "tap-on " + marker;
    game.send(pick + "\nframes 2\npref S_1\npref S_" + std::to_string(type) +
              "\nfind GetBackToCharSelect\nfind " + marker +
              "\nfind LootBoxChoose/SelectionInfo\nfind gameManage\n");
    EXPECT_EQ(nextReply(game)["value"], -1) << "the glasses came off";
    EXPECT_EQ(nextReply(game)["value"], item);
    EXPECT_EQ(nextReply(game)["activeSelf"], true);
    EXPECT_EQ(nextReply(game)["activeSelf"], false) << "a pick hides the markers";
    EXPECT_EQ(nextReply(game)["activeSelf"], false) << "and the hint to tap";
    const json sounds = game_run::fieldsOf(nextReply(game), "soundResources");
    EXPECT_NE(sounds["clip"].dump().find("Click"), std::string::npos) << sounds;
}

INSTANTIATE_TEST_SUITE_P(TapOrKey, LootBoxPick, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "ByKey" : "ByTap"; });

// The game killed 1.2 s into an opening, before a single slot shows: the store holds the coins taken
// once and the three accessories, exactly as an opening played to its end leaves it.
TEST(LootBoxKill, AKillDuringTheOpeningLosesNothing) {
    TempFolder whole, killed;
    seedStore(whole, 60000);
    seedStore(killed, 60000);
    const std::string buy = kMenu + "click ChooseLootBox3\n";
    ASSERT_EQ(
        runGame("--seed 11 --prefs " + whole.store() + " --script " + writeScript(whole, buy + "wait 5\n"))
            .status,
        0);

    {
        game_run::RunningGame game(
            {kBinary, "--headless", "--seed", "11", "--prefs", killed.store(), "--script", "-"},
            (killed.dir / "log.txt").string());
        game.send(buy + "wait 1.2\nfind Items/Slot1\n");
        const json slot = nextReply(game);
        ASSERT_EQ(slot["activeInHierarchy"], false) << "killed before the reveal";
        ASSERT_EQ(kill(game.pid(), SIGKILL), 0);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(10)), -1);
    }
    EXPECT_EQ(engine::PrefsStore(killed.store()).getInt("coin", -1), 10000);
    const std::map<std::string, int> owned = ownedKeys(killed.store());
    EXPECT_FALSE(owned.empty());
    EXPECT_EQ(owned, ownedKeys(whole.store()));
    EXPECT_EQ(engine::PrefsStore(whole.store()).getInt("coin", -1), 10000);
}

} // namespace
