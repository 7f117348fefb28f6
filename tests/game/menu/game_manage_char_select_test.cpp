// The menu manager in a small built menu: its start-up with the one-time take-back of old items, the
// coin counters, the volumes and their sliders, the camera's glide between its points, the rating
// window and the links, the two maintenance buttons and Play. Each scene load starts the manager
// again, the way a player's next visit to the menu does.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/format_number.h"
#include "game/menu/game_manage_char_select.h"
#include "game/services/free_coin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using game::gameManage_charSelect;

namespace {

// Counts the presses of the shop's hats button.
class PressCounter final : public Component {
    ENGINE_COMPONENT(PressCounter)
public:
    int presses = 0;
    // Buttons reach the method through this bound name, so it has to stay the same as the string
    // that buildMenu passes to onClick.add.
    static void bindMethods(MethodTable& t) { t.bind("press", &PressCounter::press); }
    void press() { ++presses; }
};

// The highest valid type is 17, which is why the tests use 17 as the last good case and 18 as the
// first one out of range.
constexpr int kTypes = 18;
constexpr int kItemsPerType = 4; // item 0, the none item, and three to own

// What buildMenu copies into the manager on each load of the menu scene. A test that needs other
// values must change them before openMenu; a later change reaches only the next load.
struct MenuSettings {
    int coinCount = 250;
    std::string appIdentifier = "com.quorlabs.XXXXXX";
    std::string facebookUrl;
};

class MenuManager : public ::testing::Test {
protected:
    // One engine serves the whole test, so stored preferences outlive a scene load. That lets a
    // test play a second visit to the menu, and it is why the table tests clear the store between
    // rows.
    Engine engine;
    MenuSettings settings;

    void SetUp() override {
        // The same length as the step in frames(), so one frame matches one fixed step and the
        // camera test can count its glide in frames.
        engine.setFixedDeltaTime(1.0 / 60.0);
        engine.addService(std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>()));
        engine.addService(std::make_unique<LoggingUrlOpener>());
        engine.registerScene("charSelect", [this](Engine& e) { buildMenu(e); });
        engine.registerScene("game", [](Engine& e) { e.createObject("BattleRoot"); });
    }

    void buildMenu(Engine& e) {
        GameObject* camera = e.createObject("Main Camera");
        camera->setTag("MainCamera");
        // The same place as the MenuCamera point below, so the camera has nowhere to glide when
        // the menu opens.
        camera->transform().setLocalPosition({0, 1, -5});

        GameObject* manager = e.createObject("gameManage");
        manager->setTag("gameManage");
        auto* m = manager->addComponent<gameManage_charSelect>();
        // The fields are filled after addComponent, so the manager's start-up must not read them
        // before this function is done; openMenu runs a frame once the scene is loaded.
        m->coinCount = settings.coinCount;
        m->appIdentifier = settings.appIdentifier;
        m->facebookUrl = settings.facebookUrl;
        m->MusicSource = manager->addComponent<AudioSource>();
        manager->addComponent<game::freeCoin>();

        GameObject* canvas = e.createObject("Canvas");
        m->Menu = e.createObject("Menu", canvas);
        m->Settings = e.createObject("Settings", canvas);
        m->RateWindow = e.createObject("RateWindow", canvas);
        m->LootMenu = e.createObject("LootMenu", canvas);
        for (int i = 0; i < 3; ++i)
            m->CharSelect.push_back(e.createObject("CharSelect" + std::to_string(i), canvas));
        auto* hats = e.createObject("btnPickHats", m->CharSelect[0].get())->addComponent<Button>();
        // The counter sits on the manager's object and not on the button, and the tests find it by
        // type.
        hats->onClick.add(*manager->addComponent<PressCounter>(), "press");
        for (int i = 0; i < 4; ++i)
            m->coinText.push_back(
                e.createObject("coinText" + std::to_string(i), m->Menu.get())->addComponent<Text>());
        for (const char* name : {"MusicSlider", "EffectsSlider"}) {
            auto* slider = e.createObject(name, m->Settings.get())->addComponent<Slider>();
            // With a top of 10, one whole step is a tenth of full volume: a stored 7 puts the
            // slider at 7 and the music at 0.7.
            slider->setMaxValue(10);
            // Both sliders call the same method, so moving either one stores the two volumes
            // together. The listener is added after the range is set, so setting the range cannot
            // reach the manager.
            slider->onValueChanged.add(*m, "SaveSoundSettings");
            (std::string(name) == "MusicSlider" ? m->MusicSlider : m->EffectsSlider) = slider;
        }

        const std::pair<const char*, glm::vec3> points[] = {{"MenuCamera", {0, 1, -5}},
                                                            {"DefaultCamera", {0, 1, 5.5f}},
                                                            {"GlassesCamera", {1, 2, 3}},
                                                            {"ColarsCamera", {-1, 0.5f, 2}},
                                                            {"FlagsCamera", {0, 3, -2}}};
        for (const auto& [name, at] : points) {
            GameObject* point = e.createObject(name);
            point->transform().setLocalPosition(at);
            // A reference to the object's own transform, so the address stored below is that of
            // the transform and stays good after this loop turn ends.
            Transform& t = point->transform();
            std::string n = name;
            (n == "MenuCamera"      ? m->MenuCamera
             : n == "DefaultCamera" ? m->DefaultCamera
             : n == "GlassesCamera" ? m->GlassesCamera
             : n == "ColarsCamera"  ? m->ColarsCamera
                                    : m->FlagsCamera) = &t;
        }

        m->RagDoll = e.createObject("RagDoll");
        // Position is identity here: the list's index is the type and the child's index is the
        // item. A purchase key such as "4_3" therefore means child 3 of list 4, and "S_4" holds
        // the selected child of that list.
        for (int t = 0; t < kTypes; ++t) {
            GameObject* list = e.createObject("ShopItemsTypes" + std::to_string(t), m->RagDoll.get());
            for (int i = 0; i < kItemsPerType; ++i)
                e.createObject("item" + std::to_string(i), list);
            m->ShopItemsTypes.push_back(&list->transform());
        }
    }

    // Preferences and settings must be in place before this call, because start-up reads them. It
    // builds a new manager each time, so a pointer or reference taken from an earlier menu() must
    // not be used afterwards.
    void openMenu() {
        engine.loadScene("charSelect");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    PrefsStore& prefs() { return engine.prefs(); }
    // An absent key gives nullopt, which keeps "never written" apart from a stored 0 or -1.
    // Several tests depend on that difference.
    std::optional<int> stored(const std::string& key) {
        if (!prefs().hasKey(key)) return std::nullopt;
        return prefs().getInt(key);
    }
    // Looks the manager up on each call, so it follows scene reloads. It needs the menu scene to
    // be loaded, since the result is dereferenced at once.
    gameManage_charSelect& menu() { return *engine.findObjectOfType<gameManage_charSelect>(); }
    std::vector<std::string> counters() {
        std::vector<std::string> shown;
        for (auto& t : menu().coinText)
            shown.push_back(t->text);
        return shown;
    }
    // Comparing whole vectors also fails when the number of counters is not four, not just when a
    // text differs.
    void expectCounters(const std::string& text) { EXPECT_EQ(counters(), std::vector<std::string>(4, text)); }
    glm::vec3 cameraPosition() { return engine.findWithTag("MainCamera")->transform().position(); }
};

// --- Start-up and the one-time take-back --------------------------------------------------------------

TEST_F(MenuManager, AFirstStartStoresTheGivenBalanceAndSelectsTheNoneItemOfEveryType) {
    // The capture has to exist before the menu opens, because the message checked below is logged
    // during start-up.
    log::Capture capture;
    openMenu();
    EXPECT_EQ(stored("coin"), 250);
    EXPECT_EQ(menu().coinCount, 250);
    expectCounters("250");
    EXPECT_EQ(stored("CleanUpdated"), 1);
    for (int t = 0; t < kTypes; ++t) {
        // The take-back writes 0, the none item, for each type. Without it a missing key would
        // stay missing, as the test with stored selections shows for type 3.
        EXPECT_EQ(stored("S_" + std::to_string(t)), 0);
        EXPECT_TRUE(menu().ShopItemsTypes[size_t(t)]->child(0)->gameObject().activeSelf());
    }
    EXPECT_TRUE(capture.contains("Buyed 0items removed"));
    EXPECT_EQ(menu().freeCoinComponent(), engine.findObjectOfType<game::freeCoin>());
    // Two null pointers would pass the comparison above, so the component is also checked to
    // exist.
    EXPECT_NE(menu().freeCoinComponent(), nullptr);
    // The volumes are read, not written.
    EXPECT_EQ(stored("Music"), std::nullopt);
    EXPECT_EQ(stored("Effects"), std::nullopt);
}

// Six purchase keys are stored but only three qualify: an item above 0 with a value of exactly 1.
// Each pays 550 coins, so 100 becomes 1750, and its key becomes -1 so that it cannot be paid for
// again.
TEST_F(MenuManager, ThreeOldPurchasesAreTakenBackAndPaidForOnce) {
    prefs().setInt("coin", 100);
    prefs().setInt("0_1", 1);
    prefs().setInt("4_3", 1);
    prefs().setInt("17_2", 1);
    prefs().setInt("5_0", 1);  // item 0 is never taken back
    prefs().setInt("6_1", 2);  // only a 1 is a purchase
    prefs().setInt("7_2", -1); // taken back already
    prefs().setInt("S_3", 2);
    {
        log::Capture capture;
        openMenu();
        EXPECT_TRUE(capture.contains("Buyed 3items removed"));
    }
    EXPECT_EQ(stored("coin"), 100 + 3 * 550);
    expectCounters(game::FormatNumber(1750));
    EXPECT_EQ(stored("0_1"), -1);
    EXPECT_EQ(stored("4_3"), -1);
    EXPECT_EQ(stored("17_2"), -1);
    EXPECT_EQ(stored("5_0"), 1);
    EXPECT_EQ(stored("6_1"), 2);
    EXPECT_EQ(stored("7_2"), -1);
    // The take-back also resets the selections, so the dummy cannot go on wearing an item that was
    // just taken away.
    EXPECT_EQ(stored("S_3"), 0);
    EXPECT_EQ(stored("CleanUpdated"), 1);

    // The next visit pays nothing more and leaves the selections alone.
    prefs().setInt("S_3", 2);
    // A new capture, separate from the first visit's, so the message logged there cannot be found
    // by the check below.
    log::Capture capture;
    openMenu();
    EXPECT_FALSE(capture.contains("Buyed"));
    EXPECT_EQ(stored("coin"), 1750);
    EXPECT_EQ(stored("S_3"), 2);
    EXPECT_TRUE(menu().ShopItemsTypes[3]->child(2)->gameObject().activeSelf());
}

// A take-back whose commit fails takes nothing back and pays nothing; the next start does it whole.
TEST_F(MenuManager, ATakeBackThatCannotBeStoredChangesNothingAndRunsAgainNextTime) {
    // Two purchases are worth 1100 coins. While the commit is refused the balance must stay at
    // 100, and once it succeeds it must be 1200, with no trace of the failed try in either sum.
    prefs().setInt("coin", 100);
    prefs().setInt("0_1", 1);
    prefs().setInt("4_3", 1);
    // Works on the store's own database file through a second connection, so the trigger applies
    // to what the game writes. The ASSERT inside leaves only this lambda, not the test.
    auto exec = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefs().path().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    // Something outside the game refuses the last key of the transaction.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'CleanUpdated' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    openMenu();
    EXPECT_EQ(stored("coin"), 100);
    EXPECT_EQ(stored("0_1"), 1);
    EXPECT_EQ(stored("4_3"), 1);
    EXPECT_EQ(stored("CleanUpdated"), std::nullopt);
    // The balance in memory must not run ahead of the store: a refused commit leaves the field and
    // the counters at the old sum too.
    EXPECT_EQ(menu().coinCount, 100);
    expectCounters("100");

    // The trigger lives in the database and would refuse the next start as well, so it has to go
    // before the retry.
    exec("DROP TRIGGER refuse");
    openMenu();
    EXPECT_EQ(stored("coin"), 100 + 2 * 550);
    EXPECT_EQ(stored("0_1"), -1);
    EXPECT_EQ(stored("4_3"), -1);
    EXPECT_EQ(stored("CleanUpdated"), 1);
}

// The -1 is replaced by 500, not by the 250 given in the settings, so the two starting sums cannot
// be mixed up. CleanUpdated is set so that no refund takes part in the result.
TEST_F(MenuManager, AStoredMinusOneBalanceBecomesTheStartingCoins) {
    prefs().setInt("coin", -1);
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    EXPECT_EQ(stored("coin"), 500);
    EXPECT_EQ(menu().coinCount, 500);
    expectCounters("500");
}

TEST_F(MenuManager, AStoredBalanceIsShownOnAllFourCounters) {
    prefs().setInt("coin", 1234);
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    EXPECT_EQ(menu().coinCount, 1234);
    // Three digits are kept: 1234 shows as 1.23K, and 12345 in the reset test as 12.3K.
    expectCounters("1.23K");
}

TEST_F(MenuManager, TheDummyWearsTheStoredSelectionsAndBrowsingStartsAtTypeZero) {
    // With the take-back marked as done, start-up leaves the S_ keys as they are. Otherwise they
    // would all be reset to 0 and the values below would never be seen.
    prefs().setInt("CleanUpdated", 1);
    prefs().setInt("S_0", 2);
    prefs().setInt("S_1", -1);
    prefs().setInt("S_2", 9); // does not fit its list: nothing of it, with a warning
    log::Capture capture;
    openMenu();
    // Gives the index of the last active item in the type's list, or -1 when none is active.
    auto shown = [&](int type) {
        int at = -1;
        Transform* list = menu().ShopItemsTypes[size_t(type)].get();
        for (size_t i = 0; i < list->childCount(); ++i)
            if (list->child(i)->gameObject().activeSelf()) at = int(i);
        return at;
    };
    EXPECT_EQ(shown(0), 2);
    EXPECT_EQ(shown(1), -1);
    EXPECT_EQ(shown(2), -1);
    EXPECT_EQ(shown(3), -1); // no key
    EXPECT_TRUE(capture.contains("S_2 = 9"));
    EXPECT_EQ(menu().currentShopItemsIndex(), 0);
    // Browsing opens on the item stored for type 0, which is 2 here, and not on the none item.
    EXPECT_EQ(menu().currentShopItemIndex(), 2);
}

// --- Coin sums never wrap ----------------------------------------------------------------------------

TEST_F(MenuManager, CoinSumsStopAtTheLargestBalance) {
    // Refunds and AddMoreMoney both have to stop at INT_MAX. In the first row three refunds add
    // 1650 to a balance only 100 below the top, which would overflow an int; the last row shows
    // the plain sum, 5 + 100000.
    struct Case {
        const char* what;
        int stored;
        int oldPurchases;
        bool addMoreMoney;
        int expected;
    };
    const Case cases[] = {
        {"refund near the top", INT_MAX - 100, 3, false, INT_MAX},
        {"refund at the top", INT_MAX, 1, false, INT_MAX},
        {"add more money near the top", INT_MAX - 10, 0, true, INT_MAX},
        {"add more money", 5, 0, true, 100005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases and the CleanUpdated mark from the row before would otherwise carry over, and
        // the refund would be skipped or counted wrongly.
        prefs().deleteAll();
        prefs().setInt("coin", c.stored);
        // Items start at 1 because item 0 is never refunded. With four items a type, three
        // purchases are the most that fit.
        for (int i = 0; i < c.oldPurchases; ++i)
            prefs().setInt("9_" + std::to_string(i + 1), 1);
        // Only the rows without purchases skip the take-back; the refund rows need it to run.
        if (c.oldPurchases == 0) prefs().setInt("CleanUpdated", 1);
        openMenu();
        if (c.addMoreMoney) menu().AddMoreMoney();
        EXPECT_EQ(stored("coin"), c.expected);
        EXPECT_EQ(menu().coinCount, c.expected);
        expectCounters(game::FormatNumber(c.expected));
    }
}

// --- The reset ----------------------------------------------------------------------------------------

TEST_F(MenuManager, TheResetForgetsEverythingButTheBalance) {
    prefs().setInt("CleanUpdated", 1);
    prefs().setInt("coin", 12345);
    prefs().setInt("0_1", 1);
    prefs().setInt("S_0", 1);
    prefs().setInt("Music", 3);
    prefs().setInt("RateState", 2);
    prefs().setInt("lang", 6);
    prefs().setInt("atkObj4", 1);
    openMenu();
    // The reset is started from the settings panel, so the last two checks can see it go back to
    // the menu.
    menu().ShowSettings();

    log::Capture capture;
    menu().DeleteAllPrefs();
    // The purchase 0_1 is wiped before the take-back runs again, so it is not refunded. In the
    // other order the balance would come to 12895 instead of 12345.
    EXPECT_TRUE(capture.contains("Buyed 0items removed"));
    EXPECT_EQ(stored("coin"), 12345);
    expectCounters("12.3K");
    EXPECT_EQ(stored("0_1"), std::nullopt);
    // This is 0 and not absent, because the take-back that follows the wipe writes the none item
    // for every type and sets CleanUpdated again.
    EXPECT_EQ(stored("S_0"), 0);
    EXPECT_EQ(stored("Music"), std::nullopt);
    EXPECT_EQ(stored("RateState"), std::nullopt);
    EXPECT_EQ(stored("lang"), std::nullopt);
    EXPECT_EQ(stored("atkObj4"), std::nullopt);
    EXPECT_EQ(stored("CleanUpdated"), 1);
    EXPECT_FLOAT_EQ(menu().MusicSlider->value(), 5.0f);
    EXPECT_TRUE(menu().Menu->activeSelf());
    EXPECT_FALSE(menu().Settings->activeSelf());
}

// --- Volumes ------------------------------------------------------------------------------------------

TEST_F(MenuManager, TheSlidersAndTheMusicFollowTheStoredVolumes) {
    struct Case {
        std::optional<int> music, effects;
        float musicSlider, effectsSlider, musicVolume;
    };
    // Values outside 0 to 10 fall back to 5 and are not clamped to the nearest end: 99 does not
    // become 10, nor -3 become 0. The 0 row shows that silence is a real setting, not a missing
    // one.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 5, 5, 0.5f},
        {7, std::nullopt, 7, 5, 0.7f},
        {0, 10, 0, 10, 0.0f},
        {99, -3, 5, 5, 0.5f}, // not volumes: the default, as the battle reads them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Music " << c.music.value_or(-100) << " Effects " << c.effects.value_or(-100));
        prefs().deleteAll();
        prefs().setInt("CleanUpdated", 1);
        if (c.music) prefs().setInt("Music", *c.music);
        if (c.effects) prefs().setInt("Effects", *c.effects);
        openMenu();
        EXPECT_FLOAT_EQ(menu().MusicSlider->value(), c.musicSlider);
        EXPECT_FLOAT_EQ(menu().EffectsSlider->value(), c.effectsSlider);
        EXPECT_FLOAT_EQ(menu().MusicSource->volume, c.musicVolume);
        // Restoring the sliders stores nothing.
        EXPECT_EQ(stored("Music"), c.music);
        // The sliders call SaveSoundSettings when their value changes, so start-up must restore
        // them without storing. An absent key stays absent, and even the bad 99 and -3 are left as
        // they were.
        EXPECT_EQ(stored("Effects"), c.effects);
    }
}

TEST_F(MenuManager, AMovedSliderStoresBothVolumesAsWholeSteps) {
    prefs().setInt("CleanUpdated", 1);
    prefs().setInt("Effects", 3);
    openMenu();
    // The fraction is dropped, not rounded: 7.6 is stored as 7, and 9.99 further down as 9. The
    // music volume follows the stored step, 0.7, and not the slider's 0.76.
    menu().MusicSlider->setValue(7.6f); // a slider without whole steps
    EXPECT_EQ(stored("Music"), 7);
    // Moving one slider stores both, so the other must still hold the value it was restored with,
    // or this would overwrite the 3.
    EXPECT_EQ(stored("Effects"), 3);
    EXPECT_FLOAT_EQ(menu().MusicSource->volume, 0.7f);
    EXPECT_TRUE(menu().MusicSource->ignoreListenerVolume);

    menu().EffectsSlider->setValue(9.99f);
    EXPECT_EQ(stored("Effects"), 9);
    EXPECT_EQ(stored("Music"), 7);
}

// --- Panels and the camera ---------------------------------------------------------------------------

TEST_F(MenuManager, TheCameraGlidesToEachTypesPointAtTwentyUnitsAFixedStepLength) {
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    frames(1);
    EXPECT_FALSE(menu().isCameraMoving()); // already at the menu's point

    struct Case {
        int type;
        const char* point; // none: the target stays
    };
    const Case cases[] = {{0, "DefaultCamera"},  {1, "GlassesCamera"}, {2, "ColarsCamera"},
                          {3, "ColarsCamera"},   {4, "FlagsCamera"},   {5, "DefaultCamera"},
                          {17, "DefaultCamera"}, {18, nullptr},        {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // No frame runs inside the loop, so the camera stays at the menu's point while only its
        // target changes. After the second call the target is the shop's point, so types 18 and -1
        // must keep that one and the camera still counts as moving.
        menu().ChangeCamera(4);
        menu().ChangeCamera(0); // a target elsewhere, so that every case has somewhere to go
        const glm::vec3 before = menu().cameraTarget();
        menu().ChangeCamera(c.type);
        EXPECT_TRUE(menu().isCameraMoving());
        const glm::vec3 target = c.point ? engine.find(c.point)->transform().position() : before;
        EXPECT_EQ(menu().cameraTarget(), target);
    }

    // From the menu's point (0,1,-5) to the shop's (0,1,5.5): a third of a unit a frame at 1/60 s, the
    // last half step in the 32nd frame.
    menu().ShowMenu();
    // Sixty frames can cover 20 units, more than enough for the camera to be at rest at the menu's
    // point before the timed glide starts.
    frames(60);
    // A turn that no camera point has, so a glide that also touched the rotation would show in the
    // last check.
    const glm::quat turned = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    engine.findWithTag("MainCamera")->transform().setLocalRotation(turned);
    menu().ChangeCamera(0);
    frames(1);
    EXPECT_NEAR(cameraPosition().z, -5 + 1.0f / 3.0f, 1e-4);
    // The way is 10.5 units long. After 31 frames 31/3, about 10.33, are behind it and a sixth of
    // a unit is left, so the camera is still moving.
    frames(30);
    EXPECT_TRUE(menu().isCameraMoving());
    EXPECT_NEAR(cameraPosition().z, 5.5f - 1.0f / 6.0f, 1e-4);
    frames(1);
    // Compared exactly: the last step is shorter than a third of a unit and has to land on the
    // target instead of passing it.
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 1, 5.5f));
    EXPECT_FALSE(menu().isCameraMoving());
    // Only the position moves.
    EXPECT_EQ(engine.findWithTag("MainCamera")->transform().localRotation(), turned);
}

TEST_F(MenuManager, ThePanelButtonsSwitchTheirPanels) {
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    gameManage_charSelect& m = menu();
    EXPECT_TRUE(m.Menu->activeSelf());
    EXPECT_TRUE(m.RagDoll->activeSelf());
    for (auto* off : {m.Settings.get(), m.LootMenu.get(), m.CharSelect[0].get(), m.CharSelect[1].get(),
                      m.CharSelect[2].get()})
        EXPECT_FALSE(off->activeSelf()) << off->name();

    m.ShowSettings();
    EXPECT_FALSE(m.Menu->activeSelf());
    EXPECT_TRUE(m.Settings->activeSelf());

    m.ShowMenu();
    m.ShowCharSelect();
    EXPECT_FALSE(m.Menu->activeSelf());
    EXPECT_TRUE(m.CharSelect[0]->activeSelf());
    EXPECT_FALSE(m.CharSelect[1]->activeSelf());
    // Opening the shop presses the hats button itself, once, so whatever that button does on a
    // click also happens on entry.
    EXPECT_EQ(engine.findObjectOfType<PressCounter>()->presses, 1);
    // The target changes at once with the panel; the camera gets there over later frames, so no
    // frame is needed before this check.
    EXPECT_EQ(m.cameraTarget(), m.DefaultCamera->position());

    // Opened by hand, to show that ShowMenu closes the loot panel as well as the shop.
    m.LootMenu->setActive(true);
    m.ShowMenu();
    EXPECT_TRUE(m.Menu->activeSelf());
    EXPECT_FALSE(m.LootMenu->activeSelf());
    EXPECT_FALSE(m.CharSelect[0]->activeSelf());
    EXPECT_EQ(m.cameraTarget(), m.MenuCamera->position());
}

TEST_F(MenuManager, PlayLoadsTheBattle) {
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    menu().btnPlay();
    // The result is checked after one more frame, since btnPlay asks for the load from inside the
    // running menu scene.
    frames(1);
    EXPECT_EQ(engine.sceneName(), "game");
    EXPECT_NE(engine.find("BattleRoot"), nullptr);
}

// --- Rating and links ---------------------------------------------------------------------------------

TEST_F(MenuManager, WithThePlaceholderOrNoIdentifierRateAppWarnsAndOpensNothing) {
    for (const char* identifier : {"com.quorlabs.XXXXXX", ""}) {
        SCOPED_TRACE(identifier);
        settings.appIdentifier = identifier;
        prefs().deleteAll();
        prefs().setInt("CleanUpdated", 1);
        openMenu();
        log::Capture capture;
        menu().RateApp();
        EXPECT_TRUE(capture.contains("warning: UIMain: You didn't replace your app links!"));
        // Both identifiers give the first warning, but only the empty one also gives this second
        // one. Comparing with the condition checks both directions: present for "" and absent for
        // the placeholder.
        EXPECT_EQ(capture.contains("warning: RateApp: this link has no address set; nothing was opened"),
                  *identifier == '\0');
        EXPECT_FALSE(capture.contains("open URL"));
        // A failed attempt must not count as rated, so the key stays absent.
        EXPECT_EQ(stored("RateState"), std::nullopt);
    }
}

TEST_F(MenuManager, RateLaterAfterRateAppKeepsTheRatedState) {
    settings.appIdentifier = "com.quorlabs.ragdollrange";
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    // The panels are set by hand to the state in which the rating window covers the menu, so that
    // RateLater has something to switch back.
    menu().RateWindow->setActive(true);
    menu().Menu->setActive(false);
    {
        log::Capture capture;
        menu().RateApp();
        EXPECT_TRUE(capture.contains("open URL: market://details?id=com.quorlabs.ragdollrange"));
    }
    EXPECT_EQ(stored("RateState"), 2);
    menu().RateLater();
    // RateLater still closes the window and brings the menu back, but it must not lower the stored
    // 2 to 1.
    EXPECT_EQ(stored("RateState"), 2);
    EXPECT_FALSE(menu().RateWindow->activeSelf());
    EXPECT_TRUE(menu().Menu->activeSelf());
}

TEST_F(MenuManager, RateLaterStoresOneUnlessRated) {
    // Pairs of the RateState before and after. An absent key, 0 and 1 all end as 1; only the 2
    // that RateApp stores is kept.
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 1}, {0, 1}, {1, 1}, {2, 2}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before.value_or(-100));
        prefs().deleteAll();
        prefs().setInt("CleanUpdated", 1);
        if (before) prefs().setInt("RateState", *before);
        openMenu();
        menu().RateLater();
        EXPECT_EQ(stored("RateState"), after);
    }
}

TEST_F(MenuManager, LinksOpenTheirSetAddressesAndAnEmptyOneOpensNothing) {
    // Set before openMenu, because buildMenu copies it into the manager. The Youtube address is
    // not set here, so it serves as the empty case.
    settings.facebookUrl = "https://example.org/ragdoll-range";
    prefs().setInt("CleanUpdated", 1);
    openMenu();
    log::Capture capture;
    menu().Facebook();
    menu().MoreGames();
    menu().Youtube();
    EXPECT_TRUE(capture.contains("open URL: https://example.org/ragdoll-range"));
    EXPECT_TRUE(capture.contains("open URL: market://search?q=pub:Quorlabs"));
    EXPECT_TRUE(capture.contains("warning: Youtube: this link has no address set; nothing was opened"));
    // Counts the opened addresses exactly, so an extra open for the empty link would fail even
    // though its warning was logged. Warnings begin with "warning: " and are not counted.
    int opened = 0;
    for (const auto& line : capture.lines)
        if (line.starts_with("open URL")) ++opened;
    EXPECT_EQ(opened, 2);
}

} // namespace
