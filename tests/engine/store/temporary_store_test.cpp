// An engine without a store of its own keeps one in a temporary place that is fresh for it, whatever an
// earlier process left behind, and gone when the engine ends.
#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(TemporaryStore, EachEngineStartsFreshAndTakesItsStoreAwayWhenItEnds) {
    std::filesystem::path kept;
    {
        engine::Engine first;
        first.prefs().setInt("coin", 2147483647);
        kept = first.prefs().path();
        ASSERT_TRUE(std::filesystem::exists(kept));

        // A second engine in the same process (the same id, as a later process may have) meets nothing of it.
        engine::Engine second;
        EXPECT_NE(second.prefs().path(), kept.string());
        EXPECT_EQ(second.prefs().getInt("coin", 0), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(kept.parent_path())) << "its folder goes with it";
}

} // namespace
