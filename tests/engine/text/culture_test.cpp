/*
 * Checks locale-dependent text: turning a language tag into a culture, formatting numbers by
 * pattern, upper-casing, and naming the user's language in English. Most tests are tables of input
 * and expected text run through one loop, and a failing check prints enough of its row to find it.
 * Warnings are counted from a log capture that must be alive while the tested call runs. Tests
 * that read the locale variables first install their own through a scope object, so the machine's
 * settings can't decide the result. The current culture and the language override outlive a test,
 * so the tests that change them reset them at the end.
 */
#include "engine/text/culture.h"

#include "engine/core/log.h"
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Culture;
using Env = std::map<std::string, std::optional<std::string>>;

// Sets the locale variables for one test and puts the old values back afterwards.
class EnvironmentScope {
public:
    // All five variables are saved and cleared before any value is applied, so one the test
    // doesn't mention is unset, not inherited. Pass names from this list only: another name would
    // be set but not saved, and would outlast the scope.
    explicit EnvironmentScope(const Env& values) {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* old = std::getenv(name);
            // The text is copied because later setenv or unsetenv calls may invalidate the pointer
            // from getenv. An empty optional records "was not set", which differs from being set
            // to an empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values)
            set(name, value);
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_)
            set(name, value);
    }
    // A copy would restore the old values a second time when it ended, perhaps in the middle of
    // another scope.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Searching backwards from position 0 can match only at the start of the line, so a message that
// merely contains the prefix further on isn't counted.
size_t warningCount(const engine::log::Capture& capture) {
    size_t count = 0;
    for (const auto& line : capture.lines)
        if (line.rfind("warning: ", 0) == 0) ++count;
    return count;
}

// Either separator and any letter case are accepted, an encoding suffix is dropped and a script
// part is kept. None of this may log a warning.
TEST(CultureTag, AcceptedTagsAreCanonical) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"de_DE", "de_DE"},   {"de-DE", "de_DE"}, {"ru_RU", "ru_RU"},       {"en_US", "en_US"},
        {"fr", "fr"},         {"DE_de", "de_DE"}, {"tr_TR.UTF-8", "tr_TR"}, {"sr_Latn_RS", "sr_Latn_RS"},
        {"es_419", "es_419"},
    };
    for (const auto& [input, expected] : cases) {
        engine::log::Capture capture;
        EXPECT_EQ(Culture::fromTag(input).tag(), expected) << input;
        EXPECT_EQ(warningCount(capture), 0u) << input;
    }
}

// The fallback takes the whole tag: "de_QQ" has a known language but still gives "en_US", not
// "de".
TEST(CultureTag, BadTagWarnsOnceAndFallsBackToEnglish) {
    for (const char* input : {"", "C", "POSIX", "xx_YY", "de_QQ", "not a tag", "12", "de__DE", "@euro"}) {
        engine::log::Capture capture;
        const Culture culture = Culture::fromTag(input);
        EXPECT_EQ(culture.tag(), "en_US") << input;
        EXPECT_EQ(warningCount(capture), 1u) << input;
        // Shows that the fallback culture can format, with a point as its decimal mark, and
        // doesn't just carry the right tag.
        EXPECT_EQ(culture.format(1.5, "0.##"), "1.5") << input;
    }
}

struct FormatCase {
    const char* tag;
    double value;
    const char* pattern;
    const char* expected;
};

// The tie rows use values that binary floating point holds exactly, so they test the rounding rule
// itself: -1.125 is -112.5 hundredths, which goes to -113 and prints "-1.13". A negative value
// that rounds to zero loses its sign, as -0.001 does. Hindi groups the last three digits and then
// pairs, hence "12,34,567".
TEST(CultureFormat, PatternsTable) {
    const std::vector<FormatCase> cases = {
        // "0.##": at most two decimals, trailing zeros dropped, no grouping.
        {"en_US", 1.99, "0.##", "1.99"},
        {"en_US", 2.14, "0.##", "2.14"},
        {"en_US", 1.0, "0.##", "1"},
        {"en_US", 12.3, "0.##", "12.3"},
        {"en_US", 0.0, "0.##", "0"},
        {"en_US", 0.5, "0.##", "0.5"},
        {"en_US", 999.0, "0.##", "999"},
        {"en_US", 1990.0 / 1000.0, "0.##", "1.99"},
        {"en_US", 2150000.0 / 1e6, "0.##", "2.15"},
        {"en_US", 9220000000.0, "0.##", "9220000000"},
        {"en_US", -1.99, "0.##", "-1.99"},
        // Ties round half away from zero; half-even would give 0.12, 1.12, -1.12.
        {"en_US", 0.125, "0.##", "0.13"},
        {"en_US", 1.125, "0.##", "1.13"},
        {"en_US", -1.125, "0.##", "-1.13"},
        {"en_US", 0.004, "0.##", "0"},
        {"en_US", -0.001, "0.##", "0"},
        {"de_DE", 1.99, "0.##", "1,99"},
        {"de_DE", 1.0, "0.##", "1"},
        {"de_DE", 12.3, "0.##", "12,3"},
        {"ru_RU", 1.99, "0.##", "1,99"},
        {"fr_FR", 2.14, "0.##", "2,14"},
        // "#,0": whole number, culture grouping.
        {"en_US", 0.0, "#,0", "0"},
        {"en_US", 999.0, "#,0", "999"},
        {"en_US", 1234567.0, "#,0", "1,234,567"},
        {"en_US", 2147483647.0, "#,0", "2,147,483,647"},
        {"en_US", -1234.0, "#,0", "-1,234"},
        {"en_US", 2.5, "#,0", "3"},
        {"en_US", 1234.5, "#,0", "1,235"},
        {"de_DE", 1234567.0, "#,0", "1.234.567"},
        {"ru_RU", 1234567.0, "#,0", "1\u00A0234\u00A0567"},
        {"ru_RU", 999.0, "#,0", "999"},
        // Spanish groups four-digit numbers in .NET even though CLDR would wait for five.
        {"es_ES", 1234.0, "#,0", "1.234"},
        {"hi_IN", 1234567.0, "#,0", "12,34,567"},
        // Other shapes of the same pattern language.
        {"en_US", 1.5, "0.00", "1.50"},
        {"en_US", 7.0, "00", "07"},
        {"en_US", 1234.567, "#,0.#", "1,234.6"},
        {"de_DE", 1234.567, "#,0.00", "1.234,57"},
        {"en_US", 0.5, "#.##", ".5"},
    };
    for (const auto& c : cases) {
        const Culture culture = Culture::fromTag(c.tag);
        EXPECT_EQ(culture.format(c.value, c.pattern), c.expected)
            << c.tag << " " << c.value << " \"" << c.pattern << "\"";
    }
}

// Two patterns are interleaved on one culture and its copy, so a cached result looked up without
// its pattern would show: 1.99 must give "1,99" with one and "2" with the other, in every round.
TEST(CultureFormat, RepeatedCallsGiveTheSameTextFromTheCache) {
    const Culture culture = Culture::fromTag("de_DE");
    const Culture copy = culture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(culture.format(1.99, "0.##"), "1,99");
        EXPECT_EQ(copy.format(1234.0, "#,0"), "1.234");
        EXPECT_EQ(culture.format(1.99, "#,0"), "2");
    }
}

TEST(CultureFormat, UnsupportedPatternWarnsOnceAndFormatsAsTwoDecimals) {
    const Culture culture = Culture::fromTag("en_US");
    // One capture spans the whole loop, because the total is what matters: six patterns formatted
    // twice make twelve calls but only six warnings.
    engine::log::Capture capture;
    for (const char* pattern : {"abc", "0.##%", ",0", "#,.##", "", "0.#0"}) {
        EXPECT_EQ(culture.format(1.256, pattern), "1.26") << pattern;
        EXPECT_EQ(culture.format(1.256, pattern), "1.26") << pattern;
    }
    EXPECT_EQ(warningCount(capture), 6u);
}

// The pattern has no effect on these texts beyond the minus sign kept for negative infinity.
TEST(CultureFormat, NonFiniteValuesDoNotFail) {
    const Culture culture = Culture::fromTag("en_US");
    EXPECT_EQ(culture.format(std::numeric_limits<double>::quiet_NaN(), "0.##"), "NaN");
    EXPECT_EQ(culture.format(std::numeric_limits<double>::infinity(), "#,0"), "\u221E");
    EXPECT_EQ(culture.format(-std::numeric_limits<double>::infinity(), "#,0"), "-\u221E");
}

// The result can be longer than the input: the German sharp s becomes two letters. Digits and
// punctuation pass through unchanged.
TEST(CultureUpper, FollowsTheCultureRules) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"en_US", "istanbul", "ISTANBUL"},
        {"tr_TR", "istanbul", "\u0130STANBUL"},
        {"tr_TR", "\u0131s\u0131k", "ISIK"}, // dotless i upper-cases to plain I
        {"de_DE", "stra\u00DFe", "STRASSE"},
        {"ru_RU", "\u043F\u0440\u0438\u0432\u0435\u0442", "\u041F\u0420\u0418\u0412\u0415\u0422"},
        {"fr_FR", "\u00E9l\u00E8ve", "\u00C9L\u00C8VE"},
        {"en_US", "", ""},
        {"en_US", "Coins: 1.99K", "COINS: 1.99K"},
    };
    for (const auto& [tag, input, expected] : cases) {
        EXPECT_EQ(Culture::fromTag(tag).toUpper(input), expected) << tag << " " << input;
    }
}

TEST(CultureUpper, MalformedUtf8BecomesReplacementCharacter) {
    // The byte 0xFF can't occur in valid UTF-8. The literal is split because a hex escape takes in
    // every hex digit that follows, so an adjoining "b" would become part of it.
    EXPECT_EQ(Culture::fromTag("en_US").toUpper("a\xFF"
                                                "b"),
              "A\uFFFDB");
}

// The order is LC_ALL, LC_NUMERIC, LANG. Empty, "C" and "POSIX" values are passed over, with or
// without an encoding suffix: LC_ALL=C and LC_NUMERIC=POSIX leave the choice to LANG. If nothing
// remains, the result is "en_US".
TEST(CultureEnvironment, FirstMeaningfulVariableWins) {
    struct Case {
        Env env;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, "en_US"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, "ru_RU"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "ru_RU"}, {"LC_ALL", "fr_FR"}}, "fr_FR"},
        {{{"LC_ALL", "C"}, {"LC_NUMERIC", "POSIX"}, {"LANG", "ru_RU.UTF-8@cyrillic"}}, "ru_RU"},
        {{{"LC_ALL", ""}, {"LANG", "C.UTF-8"}}, "en_US"},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_NUMERIC", "tr_TR"}}, "tr_TR"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the old variables are back before the next row installs
        // its own.
        EnvironmentScope scope(c.env);
        EXPECT_EQ(Culture::fromEnvironment().tag(), c.expected) << c.expected;
    }
}

// Unlike "C", an unknown locale counts as a real choice, so it is tried, warned about and replaced
// by English.
TEST(CultureEnvironment, NonsenseInTheEnvironmentWarnsAndFallsBack) {
    EnvironmentScope scope(Env{{"LANG", "klingon_QQ.UTF-8"}});
    engine::log::Capture capture;
    EXPECT_EQ(Culture::fromEnvironment().tag(), "en_US");
    EXPECT_EQ(warningCount(capture), 1u);
}

TEST(CultureCurrent, SetCurrentReplacesTheProcessCulture) {
    // Kept as a string, since the reference taken next changes with the process culture. A failed
    // EXPECT doesn't end the test, so the restoring call below is still reached.
    const std::string before = Culture::current().tag();
    Culture& current = Culture::current();
    Culture::setCurrent(Culture::fromTag("de_DE"));
    EXPECT_EQ(Culture::current().tag(), "de_DE");
    EXPECT_EQ(current.format(1.99, "0.##"), "1,99"); // an earlier reference sees the change
    Culture::setCurrent(Culture::fromTag("ru_RU"));
    EXPECT_EQ(Culture::current().format(1234.0, "#,0"), "1\u00A0234");
    Culture::setCurrent(Culture::fromTag(before));
    EXPECT_EQ(Culture::current().tag(), before);
}

// The region, the encoding and the kind of separator don't affect the name. Codes without a known
// language give "Unknown" rather than an empty string.
TEST(SystemLanguage, EnglishNamesOfLanguageCodes) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"de", "German"},      {"de_DE", "German"},  {"fr_FR.UTF-8", "French"}, {"it", "Italian"},
        {"en_GB", "English"},  {"es-MX", "Spanish"}, {"pt_BR", "Portuguese"},   {"ru", "Russian"},
        {"ja_JP", "Japanese"}, {"tr", "Turkish"},    {"", "Unknown"},           {"C", "Unknown"},
        {"qq", "Unknown"},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(engine::englishLanguageName(code), expected) << code;
}

// Having no usable setting gives "English", while a setting with an unrecognised language gives
// "Unknown". LC_ALL outranks LC_MESSAGES, so "it_IT" beats "fr_FR".
TEST(SystemLanguage, SourcesInOrder) {
    struct Case {
        Env env;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, "English"},
        {{{"LANG", "C.UTF-8"}}, "English"},
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        // Under LANG=C SDL reports nothing, so the POSIX variables decide.
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "French"},
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "Italian"},
        {{{"LANG", "ja_JP.UTF-8"}}, "Japanese"},
        {{{"LANG", "qq_QQ.UTF-8"}}, "Unknown"},
    };
    for (const auto& c : cases) {
        EnvironmentScope scope(c.env);
        EXPECT_EQ(engine::systemLanguageName(), c.expected) << c.expected;
    }
}

TEST(SystemLanguage, OverrideWinsUntilCleared) {
    EnvironmentScope scope(Env{{"LANG", "de_DE.UTF-8"}});
    engine::setSystemLanguageOverride("Spanish");
    EXPECT_EQ(engine::systemLanguageName(), "Spanish");
    // An empty name clears the override, which brings LANG back into play here and keeps "Spanish"
    // from reaching later tests.
    engine::setSystemLanguageOverride("");
    EXPECT_EQ(engine::systemLanguageName(), "German");
}

} // namespace
