#include "game/core/format_number.h"

#include "engine/text/culture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Runs a block under one culture and restores the previous one.
class CultureScope {
public:
    explicit CultureScope(const char* tag) : saved_(engine::Culture::current()) {
        engine::Culture::setCurrent(engine::Culture::fromTag(tag));
    }
    ~CultureScope() { engine::Culture::setCurrent(saved_); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    engine::Culture saved_;
};

struct Case {
    long long n;
    const char* enUS;
    const char* deDE;
    const char* ruRU;
};

// NB: U+00A0 is the Russian group separator.
const std::vector<Case> kCases = {
    {0, "0", "0", "0"},
    {10, "10", "10", "10"},
    {100, "100", "100", "100"},
    {999, "999", "999", "999"},
    {1000, "1K", "1K", "1K"},
    {1005, "1K", "1K", "1K"},
    {1010, "1.01K", "1,01K", "1,01K"},
    {1999, "1.99K", "1,99K", "1,99K"},
    {2140, "2.14K", "2,14K", "2,14K"},
    {12345, "12.3K", "12,3K", "12,3K"},
    {99999, "99.9K", "99,9K", "99,9K"},
    {100000, "100K", "100K", "100K"},
    {999999, "999K", "999K", "999K"},
    {1000000, "1M", "1M", "1M"},
    {1999999, "1.99M", "1,99M", "1,99M"},
    {2150000, "2.15M", "2,15M", "2,15M"},
    {999999999, "999M", "999M", "999M"},
    {1000000000, "1B", "1B", "1B"},
    {INT_MAX, "2.14B", "2,14B", "2,14B"},
    {1234567890123LL, "1230B", "1230B", "1230B"},
    // "0.##" never groups, so huge counts stay one block of digits.
    {LLONG_MAX, "9220000000B", "9220000000B", "9220000000B"},
    // log10 of 10^15 - 1 rounds to exactly 15 in double precision, so only two digits survive.
    {999999999999999LL, "990000B", "990000B", "990000B"},
    // Negative counts never occur in play; they keep the sign and the same shape.
    {-1, "-1", "-1", "-1"},
    {-999, "-999", "-999", "-999"},
    {-1999, "-1.99K", "-1,99K", "-1,99K"},
    {-2147483647, "-2.14B", "-2,14B", "-2,14B"},
    {LLONG_MIN, "-9220000000B", "-9220000000B", "-9220000000B"},
};

TEST(FormatNumber, CasesPerCulture) {
    for (const auto& [tag, column] :
         std::vector<std::pair<const char*, int>>{{"en_US", 0}, {"de_DE", 1}, {"ru_RU", 2}}) {
        CultureScope scope(tag);
        for (const Case& c : kCases) {
            const char* expected = column == 0 ? c.enUS : column == 1 ? c.deDE : c.ruRU;
            EXPECT_EQ(game::FormatNumber(c.n), expected) << tag << " n=" << c.n;
        }
    }
}

TEST(FormatNumber, NeverRoundsUpAcrossASuffix) {
    CultureScope scope("en_US");
    // A count of nines must keep reading "999" (with a point somewhere), never "1K" or "10K".
    for (long long n = 999; n <= 999999999999LL; n = n * 10 + 9) {
        std::string digits = game::FormatNumber(n);
        std::erase(digits, '.');
        EXPECT_EQ(digits.rfind("999", 0), 0u) << n << " -> " << game::FormatNumber(n);
    }
}

TEST(FormatNumber, BelowOneThousandIsThePlainNumberInEveryCulture) {
    // Everything under 1000 has no group separator at all, whatever the culture.
    for (const char* tag : {"en_US", "de_DE", "ru_RU", "fr_FR"}) {
        CultureScope scope(tag);
        for (long long n = 0; n < 1000; n += 37)
            EXPECT_EQ(game::FormatNumber(n), std::to_string(n)) << tag;
    }
}

} // namespace
