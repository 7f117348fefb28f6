// The menu's language played through the real game binary, headless: the first start chooses from
// the device language while the loading label waits for it in English, a stored language is applied
// to the loading label and to the menu (its derived and upper-case texts, its one-line mirrors), and
// a language button rewrites the menu at once, the texts beyond the table's slots included.
#include "engine/store/prefs_store.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;

// Plays `script` against a store that holds `lang` (nothing when none) and no old purchases.
GameRun play(const TempFolder& folder, std::optional<int> lang, const std::string& script,
             const std::string& args = "") {
    {
        engine::PrefsStore prefs(folder.store());
        prefs.setInt("CleanUpdated", 1);
        if (lang) prefs.setInt("lang", *lang);
    }
    const std::string path = (folder.dir / "script.txt").string();
    std::ofstream(path) << script;
    return runGame(args + " --prefs " + folder.store() + " --script " + path);
}

bool selected(const nlohmann::json& button) {
    return fieldsOf(button, "LanguageButton")["_selected"].get<bool>();
}

TEST(MenuLanguageScenario, TheFirstStartChoosesFromTheDeviceLanguageAndStoresIt) {
    struct Case {
        const char* device;
        int lang;
        const char* play;
        const char* rateTitle;
        const char* button;
    };
    const Case cases[] = {
        {"German", 0, "Abspielen", "Bewerte uns", "Deu"},
        {"Russian", 6, "Играть", "Оцените нас", "rus"},
        {"Chinese", 3, "Play", "Rate us", "eng"}, // no texts for it: English
        {"german", 3, "Play", "Rate us", "eng"},  // the names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TempFolder folder;
        const GameRun run =
            play(folder, std::nullopt,
                 std::string("frames 1\ntext LoadingText\nframes 30\nfind gameManage\npref lang\n"
                             "text btnPlay/Text\ntext RateWindow/TitleBar/Title\nfind Settings/") +
                     c.button + "\nfind Settings/ita\n",
                 std::string("--device-language ") + c.device);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 7u);
        EXPECT_EQ(run.replies[0]["text"], "Loading...") << "the very first run, before the menu chose";
        EXPECT_FALSE(fieldsOf(run.replies[1], "gameManage_charSelect").is_null()) << "the menu took over";
        EXPECT_EQ(run.replies[2]["value"], c.lang);
        EXPECT_EQ(run.replies[3]["text"], c.play);
        EXPECT_EQ(run.replies[4]["text"], c.rateTitle);
        EXPECT_TRUE(selected(run.replies[5]));
        EXPECT_FALSE(selected(run.replies[6]));
    }
}

TEST(MenuLanguageScenario, TheLoadingLabelShowsTheStoredLanguageAndEnglishBeforeOneIsStored) {
    const std::pair<std::optional<int>, const char*> cases[] = {{std::nullopt, "Loading..."},
                                                                {2, "Caricamento in corso..."},
                                                                {0, "Wird geladen..."},
                                                                {6, "погрузка..."}};
    for (const auto& [lang, label] : cases) {
        SCOPED_TRACE(lang ? *lang : -1);
        TempFolder folder;
        const GameRun run = play(folder, lang, "frames 1\ntext LoadingText\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 1u);
        EXPECT_EQ(run.replies[0]["text"], label);
    }
}

// Slots 36 and 37 (the shop's way back) copy slot 14, the loot panel's; the tier words (42..44) are
// upper case; the odds of Italian, Spanish and Russian append the upper-case tier to their number,
// while German and English write the tier in its ordinary case. The loot panel's title and the third
// shop screen's back are one-line mirrors of slots 47 and 14.
TEST(MenuLanguageScenario, DerivedAndUpperCaseTextsInTheStoredLanguage) {
    struct Case {
        int lang;
        std::vector<std::string>
            shown; // back; its copies 36, 37 and mirror; tiers 42, 44; odds 48, 53; title
    };
    const Case cases[] = {
        {2,
         {"Indietro", "Indietro", "Indietro", "Indietro", "DI BASE", "UNICO", "95% DI BASE", "67% UNICO",
          "Scatole di bottino"}},
        {4,
         {"Atrás", "Atrás", "Atrás", "Atrás", "BÁSICO", "ÚNICO", "95% BÁSICO", "67% ÚNICO",
          "Cajas de botín"}},
        {3, {"Back", "Back", "Back", "Back", "BASIC", "UNIQUE", "95% Basic", "67% Unique", "Lootboxes"}},
        {0,
         {"Zurück", "Zurück", "Zurück", "Zurück", "BASIC", "EINZIGARTIG", "95% Basic", "67% Einzigartig",
          "Beutekisten"}},
    };
    const std::string script = "load charSelect\nframes 2\ntext LootMenu/ShowMenu/Text\n"
                               "text CharSelect0/ShowMenu/Text\ntext CharSelect1/ShowMenu/Text\n"
                               "text CharSelect2/ShowMenu/Text\ntext ChooseLootBox1/Text\n"
                               "text ChooseLootBox3/Text\ntext ChooseLootBox1/Odds0\n"
                               "text ChooseLootBox3/Odds2\ntext LootMenu/TitleBar/Title\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempFolder folder;
        const GameRun run = play(folder, c.lang, script, "--locale en_US");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(run.replies[i]["text"], c.shown[i]) << run.replies[i]["path"];
    }
}

TEST(MenuLanguageScenario, ALanguageButtonRewritesTheMenuAtOnceAndStoresTheChoice) {
    TempFolder folder;
    const std::string queries = "pref lang\ntext btnPlay/Text\ntext Settings/TitleBar/Title\n"
                                "text CharSelect0/ShowMenu/Text\ntext Settings/Deu/Name\n"
                                "text RateWindow/Body/Question\ntext OpenRateWindow/Text\n"
                                "text AddMoreMoney/Text\ntext DeleteAllPrefs/Text\ntext RateLater/Text\n"
                                "find Settings/rus\nfind Settings/ita\n";
    const GameRun run = play(folder, 2,
                             "load charSelect\nframes 2\nclick ShowSettings\nframes 1\nclick rus\n" +
                                 queries + "click eng\n" + queries);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 24u);
    const std::vector<std::string> russian = {"Играть",
                                              "настройки",
                                              "назад",
                                              "немецкий",
                                              "Нравится игра? Расскажите нам в магазине!",
                                              "Оцените нас",
                                              "+100\u00A0000 монет",
                                              "Сбросить прогресс",
                                              "Позже"};
    const std::vector<std::string> english = {"Play",
                                              "Settings",
                                              "Back",
                                              "German",
                                              "Do you like the game? Tell us in the store!",
                                              "Rate us",
                                              "+100,000 coins",
                                              "Reset progress",
                                              "Later"};
    for (const auto& [first, lang, shown] :
         {std::tuple{size_t(0), 6, &russian}, std::tuple{size_t(12), 3, &english}}) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(run.replies[first]["value"], lang);
        for (size_t i = 0; i < shown->size(); ++i)
            EXPECT_EQ(run.replies[first + 1 + i]["text"], (*shown)[i]) << run.replies[first + 1 + i]["path"];
        EXPECT_EQ(selected(run.replies[first + 10]), lang == 6) << "rus";
        EXPECT_FALSE(selected(run.replies[first + 11])) << "ita, the language before";
    }
}

} // namespace
