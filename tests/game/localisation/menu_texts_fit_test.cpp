// Every text the menu shows fits its place on the real menu scene, in each of the seven languages,
// on a desktop and on phone-sized screens, at each interface size (picked in the settings, which
// marks the pick in bold): the 61 slots of the menu's language where the scene has a
// place for them, the texts beyond them (rating window, maintenance buttons), the language buttons
// with the current one in bold, the counters. The sub-group names that the table breaks in two show on
// their two lines (and no name on more than two), and no label is left in English when the menu is in another
// language.
#include "support/battle_fixture.h"
#include "support/label_fit.h"

#include "engine/core/game_object.h"
#include "engine/text/culture.h"
#include "engine/ui/text.h"
#include "game/core/ui_size.h"
#include "game/localisation/change_language.h"
#include "game/localisation/menu_extra_texts.h"
#include "game/localisation/menu_texts.h"
#include "game/menu/ui_scale_setting.h"

#include <algorithm>
#include <set>
#include <string>

using namespace engine;
using test_support::BattleFixture;

namespace {

class MenuTextsFit : public BattleFixture {
protected:
    test_support::LabelFit fit;

    void loadMenu(int lang) {
        prefs().setInt("lang", lang);
        engine.loadScene("charSelect");
        frames(2);
    }

    // Every label of the menu's UI with something to show, hidden panels included.
    std::vector<const Text*> labels() const {
        std::vector<const Text*> found;
        engine.forEachObject(
            [&](GameObject& o) {
                const Text* t = o.getComponent<Text>();
                if (t && t->rectTransform() && !t->text.empty()) found.push_back(t);
            },
            true);
        return found;
    }

    static std::string where(const Text& label) {
        std::string path = label.gameObject().name();
        for (const GameObject* o = label.gameObject().parent(); o; o = o->parent())
            path = o->name() + "/" + path;
        return path;
    }
};

TEST_F(MenuTextsFit, EveryLabelFitsItsPlaceInEveryLanguageWithEveryWordWhole) {
    ASSERT_TRUE(fit.measure.ready()) << "the DejaVu fonts (fonts-dejavu-core) are needed to measure labels";
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(854, 480), glm::ivec2(1920, 1080)}) {
        engine.setScreenSize(screen);
        for (int size = 0; size < game::ui_size::kCount; ++size)
            for (int lang = 0; lang < game::menu_texts::kLanguageCount; ++lang) {
                SCOPED_TRACE("screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                             ", size " + std::to_string(size) + ", lang " + std::to_string(lang));
                loadMenu(lang);
                auto* sizes = engine.findObjectOfType<game::UiScaleSetting>(true);
                ASSERT_NE(sizes, nullptr) << "the settings have no interface size";
                sizes->SetUiScale(size);
                frames(1);
                const std::vector<const Text*> shown = labels();
                EXPECT_GT(shown.size(), 60u);
                for (const Text* label : shown)
                    EXPECT_EQ(fit.misfit(*label, label->text), "")
                        << "\"" << label->text << "\" on " << where(*label);
            }
    }
}

TEST_F(MenuTextsFit, SubGroupNamesShowOnTheLinesTheTableGivesThem) {
    ASSERT_TRUE(fit.measure.ready());
    for (int lang = 0; lang < game::menu_texts::kLanguageCount; ++lang) {
        SCOPED_TRACE("lang " + std::to_string(lang));
        loadMenu(lang);
        auto* texts = engine.findObjectOfType<game::changelanguage>(true);
        ASSERT_NE(texts, nullptr);
        int twoLines = 0;
        // The accessory groups (16..20) and the sub-groups (23..35) label the shop's categories.
        for (int slot : {16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}) {
            ASSERT_TRUE(texts->TEXTY.at(size_t(slot))) << "slot " << slot << " has no place in the menu";
            const Text& label = *texts->TEXTY[size_t(slot)];
            const size_t breaks = size_t(std::count(label.text.begin(), label.text.end(), '\n'));
            twoLines += breaks == 1;
            // A name the table breaks shows on exactly its two lines; a one-line name may wrap onto the
            // second line the category button has, but not beyond.
            const size_t lines = fit.lines(label, label.text).size();
            if (breaks == 1)
                EXPECT_EQ(lines, 2u) << "slot " << slot << " \"" << label.text << "\" on " << where(label);
            else
                EXPECT_LE(lines, 2u) << "slot " << slot << " \"" << label.text << "\" on " << where(label);
        }
        EXPECT_GT(twoLines, 0);
    }
}

TEST_F(MenuTextsFit, NoLabelIsLeftInEnglishWhenTheMenuIsInAnotherLanguage) {
    const Culture culture = Culture::fromTag("en_US");
    const auto english = game::menu_texts::compose(3, culture);
    for (int lang = 0; lang < game::menu_texts::kLanguageCount; ++lang) {
        if (lang == 3) continue;
        SCOPED_TRACE("lang " + std::to_string(lang));
        // The English texts that this language writes differently.
        const auto own = game::menu_texts::compose(lang, culture);
        std::set<std::string> untranslated(english.begin(), english.end());
        for (std::string_view key : game::menu_extra_texts::keys())
            untranslated.insert(std::string(game::menu_extra_texts::text(key, 3)));
        for (const std::string& t : own)
            untranslated.erase(t);
        for (std::string_view key : game::menu_extra_texts::keys())
            untranslated.erase(std::string(game::menu_extra_texts::text(key, lang)));
        untranslated.erase("");

        loadMenu(lang);
        for (const Text* label : labels()) {
            // The English button names its language in English whatever the menu is in.
            const GameObject* parent = label->gameObject().parent();
            if (parent && parent->name() == "eng" && label->gameObject().name() == "Text") continue;
            EXPECT_EQ(untranslated.count(label->text), 0u)
                << "\"" << label->text << "\" on " << where(*label);
        }
    }
}

} // namespace
