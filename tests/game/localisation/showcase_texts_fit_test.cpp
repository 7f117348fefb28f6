// Every label of the showcase (its way back, the tour panel's lines, the hat's name) fits its place on
// the real showcase scene, in each of the seven languages, on the screens the menu's test uses and at
// each interface size, measured as the UI pass draws it.
#include "support/battle_fixture.h"
#include "support/label_fit.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/ui_size.h"

#include <string>

using namespace engine;
using test_support::BattleFixture;

namespace {

class ShowcaseTextsFit : public BattleFixture {
protected:
    test_support::LabelFit fit;
};

TEST_F(ShowcaseTextsFit, EveryLabelFitsItsPlaceInEveryLanguageAtEverySize) {
    ASSERT_TRUE(fit.measure.ready()) << "the DejaVu fonts (fonts-dejavu-core) are needed to measure labels";
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(854, 480), glm::ivec2(1920, 1080)})
        for (int size = 0; size < game::ui_size::kCount; ++size)
            for (int lang = 0; lang < 7; ++lang) {
                SCOPED_TRACE("screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                             ", size " + std::to_string(size) + ", lang " + std::to_string(lang));
                engine.setScreenSize(screen);
                setUiScale(game::ui_size::kMultipliers[size]);
                prefs().setInt("lang", lang);
                engine.loadScene("showcase");
                frames(2);
                EXPECT_GE(fit.expectEveryLabelFits(engine), 3);
            }
}

} // namespace
