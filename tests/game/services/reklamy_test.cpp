// The ad manager over the local advertising service: when its attempts fall (180 s after it wakes,
// half a second after every load but the menu's), the follow-up 30 s after each, its survival of
// every scene load as the one survivor, the duplicate that removes itself, and a run without ads.
#include "engine/ads/local_ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/reklamy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using game::Reklamy;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine with the three scenes and the local ad service (ads allowed or not, as --no-ads sets
// it). The manager sits below a root of its own in the scene named by `managerScene`, as a scene
// would hold it; every card shown is closed at once and its time noted.
struct AdRun {
    explicit AdRun(const std::string& managerScene, bool adsAllowed = true) {
        auto service = std::make_unique<LocalAdService>(adsAllowed);
        ads = service.get();
        ads->setPresenter([this] {
            shownAt.push_back(engine.frameTime());
            ads->closed();
        });
        engine.addService(std::move(service));
        for (const char* name : {"loading", "charSelect", "game"}) {
            const bool withManager = managerScene == name;
            engine.registerScene(name, [name, withManager](Engine& e) {
                e.createObject(std::string(name) + "Content");
                if (withManager)
                    e.createObject("Reklamy", e.createObject("AppServices"))->addComponent<Reklamy>();
            });
        }
        engine.loadScene(managerScene);
    }

    void runUntil(double time) {
        while (engine.frameTime() + kFrame / 2 < time)
            engine.frame(kFrame);
    }

    Engine engine;
    LocalAdService* ads = nullptr;
    std::vector<double> shownAt;
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kFrame * 1.01) << "attempt " << i;
}

TEST(AdManager, TheFirstAttemptFallsAt180SecondsNotAtWake) {
    AdRun run("charSelect"); // the menu's load brings no attempt of its own
    run.runUntil(179.9);
    EXPECT_TRUE(run.shownAt.empty());
    run.runUntil(360.1);
    expectTimes(run.shownAt, {180, 360});
    EXPECT_TRUE(run.ads->isInitialized());
    EXPECT_EQ(run.ads->gameId(), Reklamy::defaultGameId);
}

TEST(AdManager, AnAttemptFollowsEveryLoadButTheMenus) {
    struct Case {
        const char* loaded;
        std::vector<double> attempts;
    };
    const Case cases[] = {
        {"game", {100.5, 180}}, // the load's attempt leaves the 180 s cycle where it was
        {"loading", {100.5, 180}},
        {"charSelect", {180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        AdRun run("charSelect");
        run.runUntil(100);
        run.engine.loadScene(c.loaded);
        run.runUntil(180.1);
        expectTimes(run.shownAt, c.attempts);
    }
}

TEST(AdManager, TheLoadOfItsOwnSceneBringsNoAttemptButTheNextLoadDoes) {
    AdRun run("loading");
    run.runUntil(10);
    EXPECT_TRUE(run.shownAt.empty());
    run.engine.loadScene("loading"); // the same scene again, now a real change
    run.runUntil(11);
    expectTimes(run.shownAt, {10.5});
}

TEST(AdManager, TheFollowUpLogsAndClearsTheShownFlag30SecondsAfterEachAttempt) {
    AdRun run("charSelect");
    run.runUntil(180.1);
    ASSERT_EQ(run.shownAt.size(), 1u);
    Reklamy* manager = Reklamy::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isShownFlagSet());
    log::Capture capture;
    run.runUntil(209.9);
    EXPECT_FALSE(capture.contains("ReklamaON"));
    EXPECT_TRUE(manager->isShownFlagSet());
    run.runUntil(210.1);
    EXPECT_EQ(std::count(capture.lines.begin(), capture.lines.end(), "ReklamaON"), 1);
    EXPECT_FALSE(manager->isShownFlagSet());
}

TEST(AdManager, WithoutAdsNothingStartsOrShowsButEveryAttemptIsFollowedUp) {
    AdRun run("charSelect", false);
    EXPECT_FALSE(run.ads->isInitialized());
    run.engine.loadScene("game"); // an attempt at 0.5 s
    log::Capture capture;
    run.runUntil(210.1);
    EXPECT_TRUE(run.shownAt.empty());
    EXPECT_EQ(run.ads->shownCount(), 0);
    EXPECT_FALSE(Reklamy::instance()->isShownFlagSet());
    // 30.5 s and 210 s: one follow-up per attempt, shown or not.
    EXPECT_EQ(std::count(capture.lines.begin(), capture.lines.end(), "ReklamaON"), 2);
}

TEST(AdManager, SurvivesEverySceneLoadAsTheOnlySurvivor) {
    AdRun run("loading");
    Reklamy* manager = Reklamy::instance();
    ASSERT_NE(manager, nullptr);
    for (const char* next : {"charSelect", "game", "charSelect"}) {
        SCOPED_TRACE(next);
        run.engine.loadScene(next);
        run.runUntil(run.engine.frameTime() + 1);
        EXPECT_EQ(Reklamy::instance(), manager);
        ASSERT_EQ(run.engine.survivorRoots().size(), 1u);
        EXPECT_EQ(run.engine.survivorRoots()[0]->name(), "AppServices");
        EXPECT_NE(run.engine.find("AppServices/Reklamy"), nullptr);
        EXPECT_NE(run.engine.find(std::string(next) + "Content"), nullptr);
        EXPECT_EQ(run.engine.find("loadingContent"), nullptr);
    }
}

TEST(AdManager, ASecondManagerRemovesItsWholeRootAndStartsNoTimer) {
    AdRun run("charSelect");
    Reklamy* first = Reklamy::instance();
    run.engine.registerScene("game", [](Engine& e) {
        e.createObject("gameContent");
        GameObject* root = e.createObject("MoreServices");
        e.createObject("Reklamy", e.createObject("Holder", root))->addComponent<Reklamy>();
    });
    run.engine.loadScene("game");
    run.engine.frame(kFrame);
    EXPECT_EQ(Reklamy::instance(), first);
    EXPECT_EQ(run.engine.find("MoreServices"), nullptr);
    EXPECT_NE(run.engine.find("gameContent"), nullptr);
    EXPECT_EQ(run.engine.findObjectsOfType<Reklamy>().size(), 1u);
    // One attempt for the load and one 180 s cycle: the duplicate added neither.
    run.runUntil(180.1);
    expectTimes(run.shownAt, {0.5, 180});
}

} // namespace
