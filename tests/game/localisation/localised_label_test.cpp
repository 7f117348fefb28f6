// The menu's texts beyond the 61 slots: the table in seven languages, the language they are shown in
// (English before one is stored), LocalisedLabel following every rewrite of changelanguage — also on
// hidden panels and when it was made after the menu started — and the language buttons' mark.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/change_language.h"
#include "game/localisation/language_button.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_extra_texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>

using namespace engine;
namespace extra = game::menu_extra_texts;

namespace {

// An index outside 0 to 6 must give the English text, so the fallback is tried from both sides,
// with 7 and -1, for each key in the list.
TEST(MenuExtraTexts, EveryKeyHasItsOwnTextInEachLanguage) {
    // Guards the loop below, which would pass without checking anything if the key list were
    // empty.
    ASSERT_GE(extra::keys().size(), 8u);
    for (std::string_view key : extra::keys()) {
        SCOPED_TRACE(std::string(key));
        std::set<std::string_view> distinct;
        for (int lang = 0; lang < 7; ++lang) {
            EXPECT_FALSE(extra::text(key, lang).empty()) << "lang " << lang;
            distinct.insert(extra::text(key, lang));
        }
        // Seven translations, not one English text copied: at least five of them differ (four for
        // "large", which French, Italian, Spanish and Portuguese all call "Grande").
        EXPECT_GE(distinct.size(), key == extra::kSizeLarge ? 4u : 5u);
        EXPECT_EQ(extra::text(key, 7), extra::text(key, 3));
        EXPECT_EQ(extra::text(key, -1), extra::text(key, 3));
    }
    EXPECT_EQ(extra::text(extra::kReducedMotion, 3), "Reduced motion");
    EXPECT_EQ(extra::text(extra::kScreenshotSaved, 3), "Screenshot saved");
    EXPECT_EQ(extra::text(extra::kMoreMoney, 3), "+100,000 coins");
    // A key outside the table gives empty text, with no English fallback and no echo of the key.
    EXPECT_TRUE(extra::text("NoSuchKey", 3).empty());
}

TEST(MenuExtraTexts, TheyAreShownInTheStoredLanguageAndInEnglishBeforeOneIsStored) {
    // Pairs of stored value and language shown; nullopt means the preference is never written. The
    // stored 0 shows that German is not mistaken for a missing value.
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 3}, {0, 0}, {6, 6}, {3, 3}, {7, 3}, {-1, 3}, {INT_MIN, 3}};
    for (const auto& [stored, shown] : cases) {
        // 999 merely labels the case without a stored language in the test output.
        SCOPED_TRACE(stored ? *stored : 999);
        // A new engine for each case, so the language stored by the previous one cannot leak into
        // the nullopt case.
        Engine engine;
        if (stored) engine.prefs().setInt("lang", *stored);
        EXPECT_EQ(extra::storedLanguage(engine.prefs()), shown);
        EXPECT_EQ(extra::inStoredLanguage(extra::kLater, engine.prefs()), extra::text(extra::kLater, shown));
    }
}

// A menu with no text slots of its own: changelanguage, one label beyond the slots and the seven
// language buttons.
struct Menu {
    // Must stay above language, whose initialiser already uses the engine: members are initialised
    // in the order they are declared.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    game::changelanguage* language =
        engine->createObject("changelanguage")->addComponent<game::changelanguage>();
    std::vector<game::LanguageButton*> buttons;

    Menu() {
        for (int i = 0; i < 7; ++i) {
            GameObject* b = engine->createObject("button" + std::to_string(i));
            b->addComponent<Image>();
            engine->createObject("Text", b)->addComponent<Text>();
            auto* mark = b->addComponent<game::LanguageButton>();
            // The position in buttons equals the language index, so the tests can take buttons[6]
            // for Russian and buttons[0] for German.
            mark->language = i;
            mark->normalColor = {0, 0, 0, 1};
            mark->selectedColor = {1, 0.5f, 0, 1};
            buttons.push_back(mark);
        }
    }
    // Key and active state are set before the next frame, so the component starts with both in
    // place. The text "authored" stays visible if nothing rewrites the label.
    Text* label(std::string_view key, bool active = true) {
        GameObject* o = engine->createObject("label");
        Text* t = o->addComponent<Text>();
        t->text = "authored";
        o->addComponent<game::LocalisedLabel>()->key = std::string(key);
        o->setActive(active);
        return t;
    }
    void frame() { engine->frame(1.0 / 60.0); }
    // Gives the language of the marked button, or -1 when none is marked. The loop goes on after a
    // hit so that a second marked button fails the test.
    int marked() const {
        int found = -1;
        for (const auto* b : buttons)
            if (b->selected()) {
                EXPECT_EQ(found, -1) << "two buttons marked";
                found = b->language;
            }
        return found;
    }
};

TEST(LocalisedLabel, FollowsEveryLanguageSwitchAlsoHiddenAndWhenMadeAfterTheMenuStarted) {
    Menu menu;
    menu.engine->prefs().setInt("lang", 0);
    Text* shown = menu.label(extra::kRate);
    Text* hidden = menu.label(extra::kLater, false);
    menu.frame();
    EXPECT_EQ(shown->text, "Bewerten");
    EXPECT_EQ(hidden->text, "Später") << "rewritten by the menu's start though it has not started";
    EXPECT_EQ(menu.marked(), 0);

    Text* later = menu.label(extra::kScreenshotSaved); // a note made while the menu runs
    menu.frame();
    EXPECT_EQ(later->text, "Screenshot gespeichert") << "its own start, in the stored language";

    // No frame runs after this call, so the checks below hold only if the routine itself rewrites
    // the labels and moves the mark.
    ASSERT_TRUE(menu.language->call("rus"));
    EXPECT_EQ(shown->text, "Оценить");
    EXPECT_EQ(hidden->text, "Позже");
    EXPECT_EQ(later->text, "Снимок экрана сохранён");
    EXPECT_EQ(menu.marked(), 6);
    const GameObject& rus = menu.buttons[6]->gameObject();
    EXPECT_EQ(rus.getComponent<Image>()->color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(rus.findChild("Text")->getComponent<Text>()->fontStyle, FontStyle::Bold);
    // The mark has to be taken off again too: German, marked at the start, returns to its normal
    // colour and weight.
    const GameObject& deu = menu.buttons[0]->gameObject();
    EXPECT_EQ(deu.getComponent<Image>()->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(deu.findChild("Text")->getComponent<Text>()->fontStyle, FontStyle::Normal);
}

TEST(LocalisedLabel, BeforeAnyLanguageIsStoredItShowsEnglishAndNoButtonIsMarked) {
    // Built without Menu on purpose: a changelanguage would choose and store a language on its
    // first start, and the state under test would be gone.
    Engine engine;
    GameObject* o = engine.createObject("label");
    Text* t = o->addComponent<Text>();
    o->addComponent<game::LocalisedLabel>()->key = std::string(extra::kResetProgress);
    GameObject* b = engine.createObject("eng");
    b->addComponent<Image>();
    auto* mark = b->addComponent<game::LanguageButton>();
    // The English button, the one most easily marked by mistake here: the label falls back to
    // English, but the mark needs a stored 3.
    mark->language = 3;
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(t->text, "Reset progress");
    EXPECT_FALSE(mark->selected());
}

TEST(LocalisedLabel, AStoredIndexThatIsNoLanguageLeavesTheLabelsInEnglishAndMarksNoButton) {
    Menu menu;
    menu.engine->prefs().setInt("lang", 9);
    Text* t = menu.label(extra::kRateUs);
    menu.frame();
    EXPECT_EQ(t->text, "Rate us");
    EXPECT_EQ(menu.marked(), -1);
    // The default of 0 differs from 9, so this shows that the stored value was neither replaced
    // nor removed.
    EXPECT_EQ(menu.engine->prefs().getInt("lang", 0), 9);
}

TEST(LocalisedLabel, AnUnknownKeyIsToldOnceAndLeavesTheLabelAsAuthored) {
    Menu menu;
    menu.engine->prefs().setInt("lang", 3);
    Text* t = menu.label("RateUss");
    // Capturing begins before the first frame, so a message from the label's start is counted
    // along with one from the switch to French.
    log::Capture capture;
    menu.frame();
    ASSERT_TRUE(menu.language->call("fre"));
    EXPECT_EQ(t->text, "authored");
    // The label is asked for its text twice, at the start and on the switch, yet the unknown key
    // may be reported once.
    int told = 0;
    for (const std::string& line : capture.lines)
        told += line.find("RateUss") != std::string::npos;
    EXPECT_EQ(told, 1);
}

} // namespace
