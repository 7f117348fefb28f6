// The platform's preferred language comes before the locale variables, once the program hands it
// in; SDL's answer is the language code of the user's first locale.
#include "engine/platform/sdl/preferred_language.h"
#include "engine/platform/system_language.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

namespace {

class PreferredLanguage : public ::testing::Test {
protected:
    test_support::ScopedEnvironment env;
    void SetUp() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.set(name, nullptr);
    }
    void TearDown() override { engine::setPreferredLanguageSource(nullptr); }
};

TEST_F(PreferredLanguage, SdlGivesTheLanguageOfTheFirstLocaleAndNothingForC) {
    env.set("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(engine::sdlPreferredLanguage(), "pt");
    env.set("LANG", "C.UTF-8");
    EXPECT_EQ(engine::sdlPreferredLanguage(), std::nullopt);
}

TEST_F(PreferredLanguage, ThePlatformComesBeforeTheLocaleVariablesAndAfterTheOverride) {
    // SDL reads LANG; the locale variables start with LC_ALL: the two disagree on purpose.
    env.set("LANG", "de_DE.UTF-8");
    env.set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(engine::systemLanguageName(), "Italian") << "no platform source yet";
    engine::setPreferredLanguageSource(engine::sdlPreferredLanguage);
    EXPECT_EQ(engine::systemLanguageName(), "German");
    engine::setSystemLanguageOverride("Japanese");
    EXPECT_EQ(engine::systemLanguageName(), "Japanese");
    engine::setSystemLanguageOverride("");
    // A platform with nothing to say leaves the decision to the variables.
    engine::setPreferredLanguageSource([]() -> std::optional<std::string> { return std::nullopt; });
    EXPECT_EQ(engine::systemLanguageName(), "Italian");
}

} // namespace
