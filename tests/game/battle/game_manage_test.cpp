// The battle manager on the real battle scene: start-up from the store, scoring hits, the periodic
// save and the saves that keep the last period's coins.
#include "support/battle_fixture.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/text/culture.h"
#include "engine/ui/text.h"
#include "game/battle/game_manage.h"
#include "game/weapons/helpers/coin_move.h"

#include <algorithm>
#include <climits>

using namespace engine;
using game::gameManage;
using test_support::BattleFixture;

namespace {

class BattleManager : public BattleFixture {
protected:
    gameManage* manager() { return find<gameManage>("gameManage"); }
    std::string counterText() { return find<Text>("coinText")->text; }
    size_t coinEffects() { return engine.findObjectsOfType<game::coinMove>().size(); }
    int shownItem(int type) {
        Transform* holder = manager()->ShopItemsTypes.at(size_t(type)).get();
        int shown = -1;
        for (size_t i = 0; i < holder->childCount(); ++i)
            if (holder->child(i)->gameObject().activeSelf()) {
                EXPECT_EQ(shown, -1) << "two items of one type shown";
                shown = int(i);
            }
        return shown;
    }
};

TEST_F(BattleManager, StartsFromTheStoredCoinsWithTheShortNumberFormat) {
    prefs().setInt("coin", 1999);
    loadBattle();
    frames(1);
    EXPECT_EQ(manager()->coinCount, 1999);
    EXPECT_EQ(counterText(), "1.99K");
}

TEST_F(BattleManager, TheCounterUsesTheDeviceDecimalSeparator) {
    Culture saved = Culture::current();
    Culture::setCurrent(Culture::fromTag("de_DE"));
    prefs().setInt("coin", 1999);
    loadBattle();
    frames(1);
    EXPECT_EQ(counterText(), "1,99K");
    Culture::setCurrent(saved);
}

TEST_F(BattleManager, DressesTheDummyFromTheSelectionKeys) {
    prefs().setInt("S_0", 2);
    prefs().setInt("S_1", 0);
    prefs().setInt("S_2", -1);
    prefs().setInt("S_3", 99); // does not fit the list
    prefs().setInt("S_4", -7);
    log::Capture capture;
    loadBattle();
    frames(1);
    EXPECT_EQ(shownItem(0), 2);
    EXPECT_EQ(shownItem(1), 0); // the none item of its list
    EXPECT_EQ(shownItem(2), -1);
    EXPECT_EQ(shownItem(3), -1);
    EXPECT_EQ(shownItem(4), -1);
    EXPECT_EQ(shownItem(5), -1); // missing key: nothing
    EXPECT_TRUE(capture.contains("S_3 = 99"));
    EXPECT_TRUE(capture.contains("S_4 = -7"));
}

TEST_F(BattleManager, AFigureIndexOutsideTheListShowsFigureZero) {
    prefs().setInt("charNum", 5);
    log::Capture capture;
    loadBattle();
    frames(1);
    ASSERT_FALSE(manager()->charObj.empty());
    EXPECT_TRUE(manager()->charObj[0]->activeSelf());
    EXPECT_TRUE(capture.contains("charNum 5"));
}

TEST_F(BattleManager, VolumesComeFromTheStoreAndDefaultToHalf) {
    loadBattle();
    frames(1);
    auto* music = find<AudioSource>("MusicSource");
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->ignoreListenerVolume);
    EXPECT_FLOAT_EQ(manager()->effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine.service<AudioSystem>()->listenerVolume(), 0.5f);
    EXPECT_TRUE(music->isPlaying());

    prefs().setInt("Music", 8);
    prefs().setInt("Effects", 3);
    loadBattle();
    frames(1);
    EXPECT_FLOAT_EQ(find<AudioSource>("MusicSource")->volume, 0.8f);
    EXPECT_FLOAT_EQ(engine.service<AudioSystem>()->listenerVolume(), 0.3f);
}

// Values that enter from the save file: a volume step is 0 to 10 and a balance 0 or more; anything else
// loads as the default with one warning that names the key and the value.
TEST_F(BattleManager, StoredValuesOutsideTheirRangeLoadAsTheDefaultWithOneWarning) {
    struct Case {
        const char* key;
        int stored;
        float music;
        float effects;
        const char* warning; // none: the value is in range
    };
    const Case cases[] = {
        {"Music", 9999, 0.5f, 0.5f, "Music 9999 is not a volume from 0 to 10; using 5"},
        {"Music", 11, 0.5f, 0.5f, "Music 11"},
        {"Music", -1, 0.5f, 0.5f, "Music -1"},
        {"Effects", -50, 0.5f, 0.5f, "Effects -50 is not a volume from 0 to 10; using 5"},
        {"Music", 10, 1.0f, 0.5f, nullptr},
        {"Effects", 0, 0.5f, 0.0f, nullptr},
        {"coin", -500, 0.5f, 0.5f, "coin -500 is below 0; the battle counts from 0"},
        {"coin", -1, 0.5f, 0.5f, "coin -1 is below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        prefs().deleteAll();
        prefs().setInt(c.key, c.stored);
        log::Capture capture;
        loadBattle();
        frames(1);
        EXPECT_FLOAT_EQ(find<AudioSource>("MusicSource")->volume, c.music);
        EXPECT_FLOAT_EQ(manager()->effectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(engine.service<AudioSystem>()->listenerVolume(), c.effects);
        if (std::string(c.key) == "coin") {
            EXPECT_EQ(manager()->coinCount, 0);
            EXPECT_EQ(counterText(), "0");
        }
        const auto warnings =
            std::count_if(capture.lines.begin(), capture.lines.end(), [&](const auto& line) {
                return line.starts_with("warning: " + std::string(c.key) + " ");
            });
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(capture.contains(c.warning));
        }
    }
}

// The battle does not write over a balance it refused until the count changes: the menu reads a stored
// -1 as "no balance yet" and gives the starting coins for it.
TEST_F(BattleManager, ARefusedBalanceStaysStoredUntilTheCountChanges) {
    for (int stored : {-1, -500}) {
        SCOPED_TRACE(stored);
        prefs().setInt("coin", stored);
        loadBattle();
        frames(60 * 6); // past the first save and the next
        EXPECT_EQ(prefs().getInt("coin"), stored);
        manager()->coinAdd(10);
        frames(60 * 5 + 1);
        EXPECT_EQ(prefs().getInt("coin"), 10);
    }
}

TEST_F(BattleManager, AttacksAreRefusedDuringTheFirstHalfSecond) {
    loadBattle();
    frames(1);
    EXPECT_FALSE(manager()->CanAttack());
    frames(29); // 0.5 s after the start routine began
    EXPECT_FALSE(manager()->CanAttack());
    frames(1);
    EXPECT_TRUE(manager()->CanAttack());
}

TEST_F(BattleManager, AHitPaysCoinsPlaysFeedbackAndReleasesCoinEffects) {
    prefs().setInt("coin", 995);
    loadBattle();
    frames(1);
    struct Case {
        int amount;
        size_t effects;
    };
    for (Case c : {Case{4, 1}, Case{5, 2}, Case{10, 3}, Case{0, 1}}) {
        size_t before = coinEffects();
        manager()->coinAdd(c.amount);
        EXPECT_EQ(coinEffects() - before, c.effects) << "amount " << c.amount;
    }
    EXPECT_EQ(manager()->coinCount, 1014);
    EXPECT_EQ(counterText(), "1.01K");
    frames(1); // the animators take their triggers in their next update
    GameObject* head = engine.findWithTag("head");
    EXPECT_EQ(head->getComponent<Animator>()->currentState(), "hit");
    EXPECT_EQ(find<Text>("coinText")->gameObject().parent()->getComponent<Animator>()->currentState(),
              "play");
    // Coin effects appear at the first aim point and are gone after 1.5 s.
    GameObject* point = engine.findWithTag("playerPoint");
    auto coins = engine.findObjectsOfType<game::coinMove>();
    glm::vec3 d = coins.front()->transform().position() - point->transform().position();
    EXPECT_LT(glm::length(d), 0.2f);
    frames(90);
    EXPECT_EQ(coinEffects(), 0u);
    // Nothing was written by the hits themselves: the first physics step saved 995.
    EXPECT_EQ(prefs().getInt("coin"), 995);
}

// One coin effect per 5 coins, up to a cap: a hit of a huge score costs no more than one of 150.
TEST_F(BattleManager, AHugeHitReleasesNoMoreCoinEffectsThanTheCap) {
    loadBattle();
    frames(1);
    const int cap = gameManage::maxCoinEffectsPerHit;
    struct Case {
        int amount;
        size_t effects;
    };
    for (Case c : {Case{5 * (cap - 1), size_t(cap)}, Case{5 * cap, size_t(cap)}, Case{100000, size_t(cap)}}) {
        size_t before = coinEffects();
        manager()->coinAdd(c.amount);
        EXPECT_EQ(coinEffects() - before, c.effects) << "amount " << c.amount;
    }
}

TEST_F(BattleManager, CoinEffectsFlyTowardTheCounterPoint) {
    loadBattle();
    frames(1);
    manager()->coinAdd(1);
    auto* coin = engine.findObjectsOfType<game::coinMove>().front();
    Ref<game::coinMove> ref(coin);
    glm::vec3 target = engine.findWithTag("coinPoint")->transform().position();
    float start = glm::distance(coin->transform().position(), target);
    frames(40);
    ASSERT_TRUE(ref);
    EXPECT_LT(glm::distance(coin->transform().position(), target), start * 0.6f);
}

TEST_F(BattleManager, HitsDuringAHitSoundStaySilent) {
    loadBattle();
    frames(1);
    auto hitSounds = [&] {
        return std::count_if(sounds.begin(), sounds.end(), [](auto& s) { return s.rfind("hit", 0) == 0; });
    };
    manager()->coinAdd(10);
    manager()->coinAdd(10);
    EXPECT_EQ(hitSounds(), 1);
    frames(30); // every hit clip is shorter than half a second
    manager()->coinAdd(10);
    EXPECT_EQ(hitSounds(), 2);
}

TEST_F(BattleManager, CoinsAreSavedEverySavePeriodStartingAtTheFirstStep) {
    prefs().setInt("coin", 100);
    loadBattle();
    frames(1);
    manager()->coinAdd(10);
    EXPECT_EQ(prefs().getInt("coin"), 100); // saved at the first step, before the hit
    frames(60 * 5 - 2);                     // t = 299/60, the next save is due once t passes 1/60 + 5
    EXPECT_EQ(prefs().getInt("coin"), 100);
    frames(3);
    EXPECT_EQ(prefs().getInt("coin"), 110);
}

TEST_F(BattleManager, LeavingForTheMenuOrQuittingKeepsTheLastPeriodsCoins) {
    prefs().setInt("coin", 100);
    loadBattle();
    frames(1);
    manager()->coinAdd(10);
    manager()->btnCharSelect();
    EXPECT_EQ(prefs().getInt("coin"), 110);

    loadBattle();
    frames(1);
    manager()->coinAdd(10);
    engine.quit();
    EXPECT_EQ(prefs().getInt("coin"), 120);
}

TEST_F(BattleManager, EscapeDoesWhatTheMenuButtonDoes) {
    prefs().setInt("coin", 100);
    loadBattle();
    frames(1);
    manager()->coinAdd(10);
    engine.service<Input>()->queueKey("escape", true);
    frames(1);
    EXPECT_EQ(prefs().getInt("coin"), 110);
    EXPECT_EQ(engine.sceneName(), "charSelect") << "the menu scene is loaded";
}

TEST_F(BattleManager, CoinCountsNeverWrapAround) {
    prefs().setInt("coin", INT_MAX - 5);
    loadBattle();
    frames(1);
    manager()->coinAdd(10);
    EXPECT_EQ(manager()->coinCount, INT_MAX);
    EXPECT_EQ(counterText(), "2.14B");
}

} // namespace
