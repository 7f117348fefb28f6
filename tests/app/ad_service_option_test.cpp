// --no-ads reaches the advertising service: with it the service reports that ads are not supported.
#include "app/command_line.h"
#include "app/game_services.h"
#include "engine/ads/ad_service.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

namespace {

// Takes the flag through the whole chain, once absent and once present: parsed, passed on, then
// asked of the service. The service must be registered both times; the flag changes its answer,
// not its presence.
TEST(AdServiceOption, NoAdsMakesTheServiceReportNotSupported) {
    for (bool noAds : {false, true}) {
        const std::vector<std::string> args = noAds ? std::vector<std::string>{"--headless", "--no-ads"}
                                                    : std::vector<std::string>{"--headless"};
        const app::ParseResult parsed = app::parseCommandLine(args);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.noAds, noAds);
        engine::Engine engine;
        // The second argument says whether ads are wanted, the opposite of noAds, hence the
        // negation.
        app::addAdService(engine, !parsed.options.noAds);
        auto* ads = engine.service<engine::AdService>();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->isSupported(), !noAds);
    }
}

} // namespace
