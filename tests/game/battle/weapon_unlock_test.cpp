// Unlocking weapons: the price paid from the coins, the coins and the weapon stored in one
// transaction (which a kill or a refused write never splits), the panels, the plain-number counter,
// and unlock-all.
#include "support/selector_scene.h"

#include <climits>
#include <csignal>
#include <filesystem>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using test_support::SelectorScene;

namespace {

namespace fs = std::filesystem;
using Category = game::WeaponCategory;

class WeaponUnlock : public SelectorScene {
protected:
    fs::path dir;
    void SetUp() override {
        SelectorScene::SetUp();
        char name[] = "/tmp/rr-unlock-XXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string storePath(int n = 0) const {
        return (dir / ("prefs" + std::to_string(n) + ".sqlite")).string();
    }
    void useStoreFile(int n = 0) { engine.setPrefs(std::make_unique<PrefsStore>(storePath(n))); }

    // Weapon 0 a free weapon, weapons 1 to 6 guns at 100 × i, shown.
    void buildGuns(int coins) {
        engine.prefs().setInt("coin", coins);
        std::vector<Category> c(7, Category::Gun);
        c[0] = Category::Weapon;
        build(c);
        openSelector();
        showList(1);
    }
};

TEST_F(WeaponUnlock, ALockedWeaponShowsItsPriceOverItsAttackButton) {
    buildGuns(0);
    EXPECT_TRUE(shown(3, "btnAtkObj"));
    EXPECT_TRUE(shown(3, "btnUnlock"));
    EXPECT_EQ(part(3, "btnUnlock/piece")->getComponent<Text>()->text, "300");
    EXPECT_FALSE(shown(3, "btnAutoFire"));
    EXPECT_FALSE(shown(3, "timeText"));
    showList(0);
    EXPECT_FALSE(shown(0, "btnUnlock")); // weapon 0 is never for sale
}

TEST_F(WeaponUnlock, AnUnlockWithExactlyThePriceLeavesZeroStoresBothAndSelectsTheWeapon) {
    buildGuns(300);
    press(3, "btnUnlock");
    EXPECT_EQ(gm->coinCount, 0);
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(engine.prefs().getInt("coin", -1), 0);
    EXPECT_EQ(engine.prefs().getInt("atkObj3"), 1);
    EXPECT_FALSE(shown(3, "btnUnlock"));
    EXPECT_TRUE(shown(3, "btnAutoFire"));
    EXPECT_TRUE(shown(3, "timeText"));
    EXPECT_EQ(pointer->objNum, 3);
    EXPECT_EQ(attackColor(3), game::btncontrol::kSelectedColor);
    EXPECT_EQ(attackColor(0), game::btncontrol::kPlainColor);
    EXPECT_TRUE(shown("getAtkObjUI"));
    EXPECT_EQ(engine.find("getAtkObjUI/Image", true)->getComponent<Image>()->sprite->name, "icon3");
    EXPECT_FALSE(shown("noMoneyUI"));
}

TEST_F(WeaponUnlock, TooFewCoinsShowTheNoMoneyPanelAndChangeNothing) {
    buildGuns(299);
    press(3, "btnUnlock");
    EXPECT_TRUE(shown("noMoneyUI"));
    EXPECT_FALSE(shown("getAtkObjUI"));
    EXPECT_EQ(gm->coinCount, 299);
    EXPECT_EQ(counter(), "299");
    EXPECT_FALSE(engine.prefs().hasKey("atkObj3"));
    EXPECT_EQ(engine.prefs().getInt("coin"), 299);
    EXPECT_TRUE(shown(3, "btnUnlock"));
    EXPECT_FALSE(shown(3, "btnAutoFire"));
    EXPECT_EQ(pointer->objNum, 0);
    EXPECT_EQ(attackColor(0), game::btncontrol::kSelectedColor);
}

TEST_F(WeaponUnlock, TheCounterShowsThePlainNumberAfterAnUnlockUntilTheNextHit) {
    buildGuns(12600);
    EXPECT_EQ(counter(), "12.6K");
    press(1, "btnUnlock");
    EXPECT_EQ(counter(), "12500");
    frames(60 * 6); // periodic saves do not redraw it
    EXPECT_EQ(counter(), "12500");
    gm->coinAdd(10);
    EXPECT_EQ(counter(), "12.5K");
}

TEST_F(WeaponUnlock, UnlockingWeaponFiveNeverShowsItsAutoFire) {
    buildGuns(1000);
    press(5, "btnUnlock");
    EXPECT_EQ(engine.prefs().getInt("atkObj5"), 1);
    EXPECT_FALSE(shown(5, "btnUnlock"));
    EXPECT_FALSE(shown(5, "btnAutoFire"));
    EXPECT_FALSE(shown(5, "timeText"));
    EXPECT_EQ(pointer->objNum, 5);
}

// A stored balance below 0 means "no balance yet" to the menu, which then gives the starting coins;
// an unlock that leaves the count at 0 keeps it so, as the periodic save does.
TEST_F(WeaponUnlock, AFreeUnlockKeepsARefusedBalanceStored) {
    engine.prefs().setInt("coin", -1);
    build({Category::Weapon, Category::Gun}, {0, 0});
    openSelector();
    showList(1);
    press(1, "btnUnlock");
    EXPECT_EQ(engine.prefs().getInt("atkObj1"), 1);
    EXPECT_EQ(engine.prefs().getInt("coin"), -1);
    EXPECT_EQ(gm->coinCount, 0);
    frames(60 * 6);
    EXPECT_EQ(engine.prefs().getInt("coin"), -1);
}

TEST_F(WeaponUnlock, AnUnlockAfterHitsStoresTheNewCountOverARefusedBalance) {
    engine.prefs().setInt("coin", -1);
    build({Category::Weapon, Category::Gun}, {0, 5});
    openSelector();
    showList(1);
    gm->coinAdd(8);
    press(1, "btnUnlock");
    EXPECT_EQ(engine.prefs().getInt("coin"), 3);
    EXPECT_EQ(engine.prefs().getInt("atkObj1"), 1);
}

// The game killed right after an unlock, before any periodic save: the file holds both the coins
// paid and the weapon.
TEST_F(WeaponUnlock, BothKeysSurviveAKillRightAfterTheUnlock) {
    const std::string path = storePath();
    {
        PrefsStore seed(path);
        seed.setInt("coin", 1000);
    }
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        useStoreFile();
        buildGuns(1000); // the first step's periodic save is behind us
        GameObject* unlock = part(4, "btnUnlock");
        if (!unlock) _exit(3);
        unlock->getComponent<game::btncontrol>()->onPointerDown(PointerEvent{});
        if (gm->coinCount != 600) _exit(4);
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    PrefsStore after(path);
    EXPECT_EQ(after.getInt("coin"), 600);
    EXPECT_EQ(after.getInt("atkObj4"), 1);
}

// A write refused between the two keys (a trigger outside the game refuses the second one, or the
// first) leaves neither in the file, and the game keeps the coins and the weapon for sale: the
// periodic save never stores a price paid for nothing.
TEST_F(WeaponUnlock, AWriteRefusedHalfwayLeavesNeitherKey) {
    const char* refusals[] = {
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'atkObj4' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'coin' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
    };
    int n = 0;
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        useStoreFile(++n);
        buildGuns(1000);
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(storePath(n).c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, refusal, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        press(4, "btnUnlock");
        EXPECT_EQ(gm->coinCount, 1000);
        EXPECT_EQ(counter(), "1K");
        EXPECT_TRUE(shown(4, "btnUnlock"));
        EXPECT_FALSE(shown("getAtkObjUI"));
        EXPECT_EQ(pointer->objNum, 0);
        frames(60 * 6); // a periodic save
        PrefsStore file(storePath(n));
        EXPECT_EQ(file.getInt("coin"), 1000);
        EXPECT_FALSE(file.hasKey("atkObj4"));
    }
}

TEST_F(WeaponUnlock, UnlockAllRebuildsEveryButtonUnlockedAfterAFreshStartDelay) {
    std::vector<Category> c(15, Category::Gun);
    c[0] = Category::Weapon;
    c[14] = Category::Item;
    engine.prefs().setInt("coin", 50);
    build(c); // 1 weapon, 13 guns, 1 item
    openSelector();
    showList(1);
    press(3, "btnAtkObj");
    gm->NextPage();
    frames(40);
    ASSERT_TRUE(gm->CanAttack());
    gm->coinAdd(25); // not saved yet
    GameObject* oldButton = weaponButton(3);
    Ref<GameObject> oldRef(oldButton);

    gm->BuyAllItems();
    EXPECT_FALSE(gm->IsSelectorActive());
    EXPECT_FALSE(gm->CanAttack());
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(gm->coinCount, 75); // reloaded, with what was earned just before
    EXPECT_EQ(counter(), "75");
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(engine.prefs().getInt("atkObj" + std::to_string(i)), 1) << i;
    EXPECT_EQ(list(1)->ItemsCount, 13);
    EXPECT_EQ(list(1)->gameObject().childCount(), 13u);
    EXPECT_EQ(list(2)->gameObject().childCount(), 1u);
    // The Gun list stays shown, on the page it was left on.
    EXPECT_EQ(list(1)->PageIndex, 12);
    EXPECT_EQ(activePositions(1), std::vector<int>{12});
    EXPECT_FALSE(gm->NextButton->activeSelf());
    EXPECT_TRUE(gm->PrevButton->activeSelf());
    EXPECT_EQ(pointer->objNum, 0);

    frames(29);
    EXPECT_FALSE(gm->CanAttack());
    frames(2);
    EXPECT_TRUE(gm->CanAttack());

    openSelector();
    gm->PrevPage();
    frames(1);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(shown(i, "btnUnlock"));
        EXPECT_EQ(shown(i, "btnAutoFire"), i != 5);
    }
    press(2, "btnAtkObj"); // the old attack buttons are still listed; they are skipped
    EXPECT_EQ(attackColor(2), game::btncontrol::kSelectedColor);
    EXPECT_EQ(attackColor(3), game::btncontrol::kPlainColor);
}

TEST_F(WeaponUnlock, CoinsNeverGoBelowZeroOrWrapAround) {
    buildGuns(INT_MAX);
    EXPECT_FALSE(gm->payForWeapon(2, -10)); // a price below 0 pays nothing
    EXPECT_EQ(gm->coinCount, INT_MAX);
    EXPECT_TRUE(gm->payForWeapon(2, 200));
    EXPECT_EQ(gm->coinCount, INT_MAX - 200);
    gm->coinAdd(1000);
    EXPECT_EQ(gm->coinCount, INT_MAX);
    gm->coinCount = 10;
    EXPECT_FALSE(gm->payForWeapon(3, 11));
    EXPECT_EQ(gm->coinCount, 10);
    EXPECT_FALSE(engine.prefs().hasKey("atkObj3"));
}

} // namespace
