// The local advertising service: it starts only where ads are allowed and with a seven-digit game id,
// reports an interstitial shown at once when nothing draws it, and is not ready again while a
// presenter's card is on screen.
#include "engine/ads/local_ad_service.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

using engine::LocalAdService;

namespace {

TEST(LocalAdService, StartsOnlyWithASevenDigitGameId) {
    struct Case {
        const char* id;
        bool starts;
    };
    const Case cases[] = {{"3018462", true},  {"0000000", true}, {"301846", false},  {"30184620", false},
                          {"30184a2", false}, {"", false},       {"301 846", false}, {"-301846", false}};
    for (const Case& c : cases) {
        LocalAdService ads(true);
        engine::log::Capture capture;
        ads.initialize(c.id, false);
        EXPECT_EQ(ads.isInitialized(), c.starts) << c.id;
        EXPECT_EQ(ads.isReady(), c.starts) << c.id;
        EXPECT_EQ(capture.contains("is not seven decimal digits"), !c.starts) << c.id;
    }
}

TEST(LocalAdService, NotSupportedNeverStartsNorShows) {
    LocalAdService ads(false);
    engine::log::Capture capture;
    EXPECT_FALSE(ads.isSupported());
    ads.initialize("3018462", false);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_FALSE(ads.isReady());
    ads.show();
    EXPECT_EQ(ads.shownCount(), 0);
}

TEST(LocalAdService, HeadlessReportsShownAndStaysReady) {
    LocalAdService ads(true);
    ads.initialize("3018462", false);
    engine::log::Capture capture;
    ads.show();
    ads.show();
    EXPECT_EQ(ads.shownCount(), 2);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_TRUE(ads.isReady());
    EXPECT_TRUE(capture.contains("interstitial shown"));
}

TEST(LocalAdService, ACardOnScreenBlocksTheNextUntilClosed) {
    LocalAdService ads(true);
    int presented = 0;
    ads.setPresenter([&] { ++presented; });
    ads.initialize("3018462", false);
    ads.show();
    EXPECT_EQ(presented, 1);
    EXPECT_TRUE(ads.isShowing());
    EXPECT_FALSE(ads.isReady());
    ads.show(); // not ready: nothing happens
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(ads.shownCount(), 1);
    ads.closed();
    EXPECT_TRUE(ads.isReady());
    ads.show();
    EXPECT_EQ(presented, 2);
}

TEST(LocalAdService, ASecondStartKeepsTheFirstId) {
    LocalAdService ads(true);
    ads.initialize("3018462", false);
    ads.initialize("1111111", true);
    EXPECT_EQ(ads.gameId(), "3018462");
    EXPECT_FALSE(ads.testMode());
}

} // namespace
