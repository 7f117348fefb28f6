// Every text the battle's language writes fits its place on the real battle scene, in each of the seven
// languages, on a desktop and on a phone-sized screen, at each interface size: the selector's tabs, its
// open button, the two windows' titles and the auto-fire label of every weapon button; and so does
// every other label of the scene (the counter, the prices, the menu button). A label is measured with the
// renderer's own fonts and line breaking at the size the UI pass draws it (its best-fit size, where it
// has one): it fits when its lines stay inside its rect and no word had to be cut between characters.
#include "support/battle_fixture.h"
#include "support/label_fit.h"

#include "engine/core/game_object.h"
#include "engine/render/gl/text_rasterizer.h"
#include "engine/ui/text.h"
#include "game/core/tags.h"
#include "game/core/ui_size.h"
#include "game/localisation/battle_texts.h"
#include "game/localisation/change_lang_in_game.h"

using namespace engine;
using engine::gl::TextRasterizer;
using test_support::BattleFixture;

namespace {

class BattleTextsFit : public BattleFixture {
protected:
    test_support::LabelFit fit;
    TextRasterizer& measure = fit.measure;

    std::string misfit(const Text& label, std::string_view shown) { return fit.misfit(label, shown); }
};

TEST_F(BattleTextsFit, EveryTranslatedLabelFitsItsPlaceInEveryLanguage) {
    ASSERT_TRUE(measure.ready()) << "the DejaVu fonts (fonts-dejavu-core) are needed to measure labels";
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(854, 480), glm::ivec2(1920, 1080)})
        for (int size = 0; size < game::ui_size::kCount; ++size)
            for (int lang = 0; lang < game::battle_texts::kLanguageCount; ++lang) {
                engine.setScreenSize(screen);
                SCOPED_TRACE("screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                             ", size " + std::to_string(size) + ", lang " + std::to_string(lang));
                prefs().setInt("lang", lang);
                setUiScale(game::ui_size::kMultipliers[size]);
                loadBattle();
                frames(2);

                auto* texts = engine.findObjectOfType<game::changelangingame>(true);
                ASSERT_NE(texts, nullptr) << "the battle scene has no changelangingame";
                ASSERT_EQ(texts->TEXTY.size(), size_t(game::battle_texts::kSlotCount));
                for (size_t slot = 0; slot < texts->TEXTY.size(); ++slot) {
                    ASSERT_TRUE(texts->TEXTY[slot]) << "TEXTY slot " << slot << " is none";
                    const Text& label = *texts->TEXTY[slot];
                    const std::string_view shown = game::battle_texts::slots[size_t(lang)][slot];
                    EXPECT_EQ(label.text, shown) << "slot " << slot;
                    EXPECT_EQ(misfit(label, shown), "")
                        << "slot " << slot << " \"" << shown << "\" on " << label.gameObject().name();
                }

                // Hidden buttons too (the other pages and lists): they show the same label once they start.
                int autoFireLabels = 0;
                const std::string_view autoFire = game::battle_texts::autoFireLabel[size_t(lang)];
                engine.forEachObject(
                    [&](GameObject& button) {
                        if (!button.compareTag(game::tags::btnAutoFire)) return;
                        const Text* label = button.getComponentInChildren<Text>(true);
                        if (!label) return;
                        ++autoFireLabels;
                        EXPECT_EQ(misfit(*label, autoFire), "")
                            << "\"" << autoFire << "\" on " << button.parent()->name() << "/"
                            << button.name();
                    },
                    true);
                EXPECT_GT(autoFireLabels, 0) << "no auto-fire button found";

                EXPECT_GT(fit.expectEveryLabelFits(engine), 20);
            }
}

} // namespace
