// The accessory shop played headless in the real game: buying with exactly the price and with a coin
// less, stepping round a type's list, a type worn as nothing, what wearing an item takes off (each row
// of the rules, and the next battle's dummy wearing the result), and a purchase killed halfway.
#include "content/catalogue/accessory_catalogue.h"
#include "engine/store/prefs_store.h"
#include "support/game_run.h"
#include "support/running_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::RunningGame;
using game_run::TempFolder;
using nlohmann::json;
using Values = std::vector<std::pair<std::string, int>>;

constexpr int kMissing = -100;

void store(const TempFolder& folder, Values values) {
    values.emplace_back("CleanUpdated", 1);
    engine::PrefsStore prefs(folder.store());
    prefs.setMany(values);
}

std::string writeScript(const TempFolder& folder, const std::string& text) {
    const std::string path = (folder.dir / "script.txt").string();
    std::ofstream(path) << text;
    return path;
}

std::string screenOf(int type) {
    return "CharSelect" + std::to_string(type / 6);
}

// Into the shop and onto `type`'s list, as a player gets there: the shop opens on the first screen;
// its arrows lead to the second (forward) and the third (back round).
std::string openType(int type) {
    std::string s = "click ShowCharSelect\n";
    if (type / 6 == 1) s += "click CharSelect0/NextSceenType1\n";
    if (type / 6 == 2) s += "click CharSelect0/PreviousSceenType1\n";
    if (type % 6 != 0) s += "click " + screenOf(type) + "/SelectShopItems" + std::to_string(type) + "\n";
    return s;
}

std::string steps(int type, int next) {
    std::string s;
    for (int i = 0; i < next; ++i)
        s += "click " + screenOf(type) + "/NextButton\n";
    return s;
}

const content::AccessoryCatalogue& catalogue() {
    static const content::AccessoryCatalogue shipped = [] {
        auto loaded = content::loadAccessoryCatalogue(content::accessoryCataloguePath());
        return std::get<content::AccessoryCatalogue>(loaded);
    }();
    return shipped;
}

std::string itemPath(int type, int item) {
    return "ShopItemsTypes" + std::to_string(type) + "/" +
           catalogue().types[size_t(type)].items[size_t(item)].name;
}

// --- Buying ----------------------------------------------------------------------------------------

// The Top Hat (type 0, item 1) costs 300; a helmet is worn, which the hat takes off.
TEST(ShopScenario, ExactlyThePriceBuysAndWearsTheItemAndOneCoinLessChangesNothing) {
    struct Case {
        int coins;
        bool bought;
    };
    for (Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.coins);
        TempFolder folder;
        store(folder, {{"coin", c.coins}, {"S_0", 0}, {"S_13", 1}, {"13_1", 1}});
        const auto run = runGame(
            "--scene charSelect --prefs " + folder.store() + " --script " +
            writeScript(
                folder,
                "frames 2\n" + openType(0) +
                    "click CharSelect0/NextButton\ntext CharSelect0/"
                    "BuyButton/pieceText\nclick CharSelect0/BuyButton\nframes 1\nprefs\nfind noMoneyUI\n"
                    "text coinText1\nfind gameManage\nfind CharSelect0/SelectButton\nfind " +
                    itemPath(0, 1) + "\n"));
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 7u);
        EXPECT_EQ(run.replies[0]["text"], "300");
        const json& prefs = run.replies[1];
        EXPECT_EQ(prefs.value("coin", kMissing), c.bought ? 0 : 299);
        EXPECT_EQ(prefs.value("0_1", kMissing), c.bought ? 1 : kMissing);
        EXPECT_EQ(prefs.value("S_0", kMissing), c.bought ? 1 : 0);
        EXPECT_EQ(prefs.value("S_13", kMissing), c.bought ? -1 : 1);
        EXPECT_EQ(run.replies[2]["activeSelf"], !c.bought) << "the no-money panel";
        EXPECT_EQ(run.replies[3]["text"], c.bought ? "0" : "299");
        EXPECT_EQ(fieldsOf(run.replies[4], "gameManage_charSelect")["coinCount"], c.bought ? 0 : 299);
        EXPECT_EQ(run.replies[5]["activeSelf"], c.bought) << "Select, once owned";
        EXPECT_EQ(run.replies[6]["activeSelf"], true) << "the dummy shows the browsed hat either way";
    }
}

// The panel closes by its own control and leaves the shop as it was.
TEST(ShopScenario, TheNoMoneyPanelClosesAndTheBannerSpeaksTheMenusLanguage) {
    TempFolder folder;
    store(folder, {{"coin", 250}, {"lang", 0}});
    const auto run = runGame(
        "--scene charSelect --prefs " + folder.store() + " --script " +
        writeScript(folder, "frames 2\n" + openType(0) + steps(0, 1) +
                                "click CharSelect0/BuyButton\nfind noMoneyUI\ntext noMoneyUI/Body/Text\n"
                                "click ClosenoMoneyUI\nfind noMoneyUI\n" +
                                steps(0, 3) +
                                "click CharSelect0/BuyButton\ntext succesText\nfind succesText\n"
                                "wait 3\nfind succesText\npref coin\n"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_EQ(run.replies[0]["activeSelf"], true);
    EXPECT_EQ(run.replies[1]["text"], "Kein Geld!!");
    EXPECT_EQ(run.replies[2]["activeSelf"], false);
    // Item 4, the Baseball Cap, costs 250: the wearing's message is the last one shown.
    EXPECT_EQ(run.replies[3]["text"], "Auswahl erfolgreich");
    EXPECT_EQ(run.replies[4]["activeSelf"], true);
    EXPECT_EQ(run.replies[5]["activeSelf"], false) << "the banner goes by itself";
    EXPECT_EQ(run.replies[6]["value"], 0);
}

// --- Browsing --------------------------------------------------------------------------------------

// Glasses worn as nothing, then collars with one worn: the list a type opens on, the steps round it,
// the dummy showing what is browsed and the camera going to the type's viewpoint.
TEST(ShopScenario, StepsWrapRoundTheListAndATypeWornAsNothingOpensOnItsNoneItem) {
    TempFolder folder;
    store(folder, {{"coin", 100}, {"S_1", -1}, {"S_2", 3}, {"2_3", 1}});
    const std::string prev = "click CharSelect0/PrevButton\nfind gameManage\n";
    const std::string next = "click CharSelect0/NextButton\nfind gameManage\n";
    const auto run = runGame(
        "--scene charSelect --prefs " + folder.store() + " --script " +
        writeScript(folder, "frames 2\n" + openType(1) + "find gameManage\nfind " +
                                "CharSelect0/SelectButton\nfind CharSelect0/BuyButton\n" + "find " +
                                itemPath(1, 0) + "\n" + prev + next + next + "find " + itemPath(1, 1) +
                                "\nclick CharSelect0/SelectShopItems2\nfind gameManage\nfind " +
                                itemPath(2, 3) +
                                "\nwait 1\nfind CameraPoints/ColarsCamera\nfind Main Camera\n"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 12u);
    auto browsing = [&](size_t reply) {
        const json f = fieldsOf(run.replies[reply], "gameManage_charSelect");
        return std::pair<int, int>(f["_currentShopItemsIndex"], f["_currentShopItemIndex"]);
    };
    EXPECT_EQ(browsing(0), std::make_pair(1, 0)) << "glasses, worn as nothing, open on the none item";
    EXPECT_EQ(run.replies[1]["activeSelf"], true) << "Select for the none item";
    EXPECT_EQ(run.replies[2]["activeSelf"], false) << "no Buy for the none item";
    EXPECT_EQ(run.replies[3]["activeSelf"], false);
    const int last = int(catalogue().types[1].items.size()) - 1;
    EXPECT_EQ(browsing(4), std::make_pair(1, last)) << "back from the first is the last";
    EXPECT_EQ(browsing(5), std::make_pair(1, 0)) << "on from the last is the first";
    EXPECT_EQ(browsing(6), std::make_pair(1, 1));
    EXPECT_EQ(run.replies[7]["activeSelf"], true) << "the dummy shows the browsed glasses, not owned";
    EXPECT_EQ(browsing(8), std::make_pair(2, 3)) << "a type opens on its worn item";
    EXPECT_EQ(run.replies[9]["activeSelf"], true);
    EXPECT_EQ(run.replies[11]["position"], run.replies[10]["position"])
        << "the camera at the collars' viewpoint";
}

// The category button of the open type, and only it, is marked: the hats as the shop opens, the
// pendants once opened, the big hats when the arrow shows the second screen and opens them.
TEST(ShopScenario, TheOpenTypesCategoryButtonIsMarked) {
    TempFolder folder;
    store(folder, {{"coin", 0}});
    const char* first[] = {"btnPickHats", "btnPickBighats", "btnPickRitualMasks"};
    auto categories = [&](int screen) {
        std::string s;
        for (int column = 0; column < 6; ++column)
            s += "find CharSelect" + std::to_string(screen) + "/" +
                 (column ? "SelectShopItems" + std::to_string(screen * 6 + column) : first[screen]) + "\n";
        return s;
    };
    const auto run = runGame("--scene charSelect --prefs " + folder.store() + " --script " +
                             writeScript(folder, "frames 2\n" + openType(0) + categories(0) +
                                                     "click CharSelect0/SelectShopItems3\n" + categories(0) +
                                                     "click CharSelect0/NextSceenType1\n" + categories(1)));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 18u);
    const int marked[] = {0, 3, 6}; // the type open at each look
    for (size_t look = 0; look < 3; ++look)
        for (size_t column = 0; column < 6; ++column) {
            const json& button = run.replies[look * 6 + column];
            const json mark = fieldsOf(button, "ShopCategoryButton");
            const bool open = mark["type"] == marked[look];
            EXPECT_EQ(mark["_selected"], open) << button["path"];
            EXPECT_EQ(fieldsOf(button, "Image")["color"], open ? mark["selectedColor"] : mark["normalColor"])
                << button["path"];
        }
}

// --- The gear catalogue ----------------------------------------------------------------------------

// Its part shows on the first screen's Buy button, a press there buys it, and the button speaks the
// menu's language: "Im Besitz" once bought, "Kaufen" again for the next accessory.
TEST(ShopScenario, TheGearCatalogueSellsItsPartOnTheBuyButtonAndGivesTheButtonBack) {
    TempFolder folder;
    store(folder, {{"coin", 400}, {"lang", 0}});
    const auto run = runGame(
        "--scene charSelect --prefs " + folder.store() + " --script " +
        writeScript(
            folder,
            "frames 2\n" + openType(0) +
                "click btnNext\ntext CharSelect0/BuyButton/pieceText\nfind partsObj1\n"
                "find CharSelect0/SelectButton\nclick btnBuy\nprefs\ntext CharSelect0/BuyButton/Text\n"
                "click CharSelect0/NextButton\ntext CharSelect0/BuyButton/Text\nfind btnBuy\n"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_EQ(run.replies[0]["text"], "400");
    EXPECT_EQ(run.replies[1]["activeSelf"], true) << "the dummy shows the part";
    EXPECT_EQ(run.replies[2]["activeSelf"], false) << "the part's price takes the Select button's place";
    EXPECT_EQ(run.replies[3].value("coin", kMissing), 0);
    EXPECT_EQ(run.replies[3].value("parts1", kMissing), 1);
    EXPECT_EQ(run.replies[4]["text"], "Im Besitz");
    EXPECT_EQ(run.replies[5]["text"], "Kaufen");
    EXPECT_EQ(run.replies[6]["activeSelf"], false) << "a press on Buy buys the accessory again";
}

// --- What wearing takes off ------------------------------------------------------------------------

struct WearCase {
    const char* name;
    std::vector<std::pair<int, int>> worn; // type, item
    int type;                              // worn through the shop, owned
    int item;
    Values after; // "S_" + type: the selection, -1 taken off
};

void PrintTo(const WearCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopWearScenario : public ::testing::TestWithParam<WearCase> {};

// Worn with the Select button on the real menu, then the battle: its dummy wears exactly the result.
TEST_P(ShopWearScenario, WearingTakesOffWhatClashesInTheMenuAndInTheNextBattle) {
    const WearCase& c = GetParam();
    TempFolder folder;
    Values stored{{"coin", 0}, {std::to_string(c.type) + "_" + std::to_string(c.item), 1}};
    for (auto [type, item] : c.worn) {
        stored.emplace_back("S_" + std::to_string(type), item);
        stored.emplace_back(std::to_string(type) + "_" + std::to_string(item), 1);
    }
    store(folder, stored);
    std::string script = "frames 2\n" + openType(c.type) + steps(c.type, c.item) + "click " +
                         screenOf(c.type) + "/SelectButton\nprefs\nload game\nframes 2\n";
    std::vector<std::pair<std::string, bool>> battle; // object, worn
    for (auto [key, item] : c.after) {
        const int type = std::stoi(key.substr(2));
        const int shownItem = item >= 0 ? item : [&] {
            for (auto [t, i] : c.worn)
                if (t == type) return i;
            return 0;
        }();
        battle.emplace_back(itemPath(type, shownItem), item >= 0);
        script += "find " + battle.back().first + "\n";
    }
    const auto run =
        runGame("--scene charSelect --prefs " + folder.store() + " --script " + writeScript(folder, script));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 1 + battle.size());
    for (auto [key, value] : c.after)
        EXPECT_EQ(run.replies[0].value(key, kMissing), value) << key;
    for (size_t i = 0; i < battle.size(); ++i)
        EXPECT_EQ(run.replies[1 + i]["activeSelf"], battle[i].second) << "in the battle: " << battle[i].first;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ShopWearScenario,
    ::testing::Values(
        // A head group type takes off every other head and mask type, and leaves the glasses on.
        WearCase{"BigHatOverRitualMaskAndGlasses",
                 {{12, 1}, {1, 1}},
                 6,
                 2,
                 {{"S_6", 2}, {"S_12", -1}, {"S_1", 1}}},
        WearCase{
            "HatOverTinyAndHistoricalHats", {{5, 1}, {17, 2}}, 0, 3, {{"S_0", 3}, {"S_5", -1}, {"S_17", -1}}},
        // A mask group type takes off the glasses too, but not what is worn round the neck.
        WearCase{
            "HelmetOverGlassesAndCollar", {{1, 2}, {2, 1}}, 13, 1, {{"S_13", 1}, {"S_1", -1}, {"S_2", 1}}},
        WearCase{
            "MaskOverHatAndHorrorMask", {{0, 1}, {14, 2}}, 15, 3, {{"S_15", 3}, {"S_0", -1}, {"S_14", -1}}},
        // Glasses take off masks and helmets only; a hat stays.
        WearCase{
            "GlassesOverHatAndHorrorMask", {{0, 2}, {14, 1}}, 1, 1, {{"S_1", 1}, {"S_0", 2}, {"S_14", -1}}},
        // Collars, pendants and flags take nothing off.
        WearCase{"FlagOverEverything",
                 {{0, 1}, {1, 1}, {3, 1}},
                 4,
                 2,
                 {{"S_4", 2}, {"S_0", 1}, {"S_1", 1}, {"S_3", 1}}},
        // The none item of a head type still takes the others off.
        WearCase{"NoneOfWomansHatsOverHatAndMask",
                 {{0, 1}, {15, 1}},
                 7,
                 0,
                 {{"S_7", 0}, {"S_0", -1}, {"S_15", -1}}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- A purchase killed halfway ---------------------------------------------------------------------

// The Top Hat bought while a helmet is worn: the coins, the owned flag, the hat worn and the helmet
// taken off. A store trigger makes the owned flag's write take long, so that the kill lands after the
// coins were written in the purchase's transaction and before it commits; the store keeps none of it.
// Killed once the purchase is answered, the store keeps all of it.
TEST(ShopKillScenario, APurchaseKilledBeforeItsCommitLeavesNothingAndAfterItEverything) {
    const Values before{{"coin", 300}, {"S_0", 0}, {"S_13", 1}, {"13_1", 1}};
    const Values bought{{"coin", 0}, {"0_1", 1}, {"S_0", 1}, {"S_13", -1}};
    for (bool slowWrite : {true, false}) {
        SCOPED_TRACE(slowWrite ? "killed inside the purchase" : "killed after it");
        TempFolder folder;
        store(folder, before);
        if (slowWrite) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(folder.store().c_str(), &db), SQLITE_OK);
            std::string fill = "CREATE TABLE slow(x); INSERT INTO slow(x) VALUES(0)";
            for (int i = 1; i < 600; ++i)
                fill += ",(" + std::to_string(i) + ")";
            fill += "; CREATE TRIGGER slowly BEFORE INSERT ON prefs WHEN NEW.key = '0_1' "
                    "BEGIN SELECT count(*) FROM slow a, slow b, slow c; END;";
            ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        RunningGame game({std::string(RR_BINARY_DIR) + "/app/ragdoll-range", "--headless", "--scene",
                          "charSelect", "--prefs", folder.store(), "--script", "-"},
                         (folder.dir / "stderr.txt").string());
        game.send("frames 2\n" + openType(0) + "click CharSelect0/NextButton\npref coin\n");
        const std::optional<std::string> ready = game.readLine(std::chrono::seconds(30));
        ASSERT_TRUE(ready);
        ASSERT_EQ(json::parse(*ready)["value"], 300);

        const auto start = std::chrono::steady_clock::now();
        game.send("click CharSelect0/BuyButton\npref coin\n");
        if (slowWrite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        } else {
            const std::optional<std::string> answer = game.readLine(std::chrono::seconds(30));
            ASSERT_TRUE(answer);
            EXPECT_EQ(json::parse(*answer)["value"], 0);
        }
        ASSERT_EQ(kill(game.pid(), SIGKILL), 0);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(10)), -1) << "killed, not ended";
        if (slowWrite) {
            EXPECT_FALSE(game.readLine(std::chrono::seconds(0)))
                << "the purchase had not come back when the kill came, "
                << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         start)
                       .count()
                << " ms after the press";
        }

        engine::PrefsStore after(folder.store());
        for (auto [key, value] : slowWrite ? before : bought)
            EXPECT_EQ(after.getInt(key, kMissing), value) << key;
        if (slowWrite) {
            EXPECT_FALSE(after.hasKey("0_1"));
        }
    }
}

} // namespace
