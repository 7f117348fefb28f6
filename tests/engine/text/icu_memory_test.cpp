// ICU's blocks come back from the recycler: the coin counter formats on every scoring hit, and a
// warm game must not reach the heap for it.
#include "engine/text/icu_memory.h"

#include "engine/text/culture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Culture;
namespace icu_memory = engine::icu_memory;

TEST(IcuMemory, FormattingAndUpperCaseOnceWarmTakeNothingFromTheHeap) {
    const Culture culture = Culture::fromTag("de_DE");
    // Longer than a UnicodeString holds inline, so ICU grows a buffer of its own (realloc).
    const std::string longText(300, 'a');
    auto round = [&](int i) {
        EXPECT_EQ(culture.format(1.25 + i, "0.##"), std::to_string(1 + i) + ",25");
        EXPECT_EQ(culture.format(1234567.0 + i, "#,0"), "1.234." + std::to_string(567 + i));
        EXPECT_EQ(culture.toUpper(longText + "ß"), std::string(300, 'A') + "SS");
    };
    // One round warms: a pattern's formatter is built whole on its first use, and ICU takes its
    // first blocks.
    round(0);
    const icu_memory::Counts before = icu_memory::counts();
    for (int i = 1; i < 200; ++i)
        round(i);
    const icu_memory::Counts after = icu_memory::counts();
    EXPECT_GT(after.requests, before.requests) << "ICU's allocations should go through the recycler";
    EXPECT_EQ(after.fromHeap, before.fromHeap);
}

} // namespace
