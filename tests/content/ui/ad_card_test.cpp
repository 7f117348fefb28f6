// The desktop interstitial card over the local advertising service: the close button after two
// seconds of the frames' own time, game time stopped in the battle (and only there), and the
// service ready again once the card is closed or a scene load takes it away; Escape closes it only
// once its close button shows, and never reaches the battle behind it; nor do the arrows, which reach
// only its close button.
#include "content/ui/ad_card.h"

#include "content/ui/ad_card_tips.h"
#include "engine/render/gl/text_rasterizer.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_fit.h"

#include "engine/ads/local_ad_service.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scale.h"
#include "game/services/interstitial_card.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

// One frame at 60 a second. The tests count in these steps, so 0.25 s is 15 frames and the
// two-second wait is 120.
constexpr double kFrame = 1.0 / 60.0;

// Each test gets a fresh engine with input, the event system, the ad service and the card
// installed. Frames run only when a test asks for them, so the card's age is known to the frame.
class AdCard : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addService(std::make_unique<Input>(engine));
        engine.addService(std::make_unique<EventSystem>(engine));
        auto service = std::make_unique<LocalAdService>(true);
        // The engine takes ownership in the move below, so the plain pointer has to be taken
        // first. It stays usable as long as the engine keeps the service.
        ads = service.get();
        engine.addService(std::move(service));
        content::installAdCard(engine);
        ads->initialize("3018462", false);
        // The scene names matter: the tests expect time to stop under the card in "game" and to
        // run on in "charSelect".
        engine.registerScene("game", [](Engine& e) { e.createObject("Battle"); });
        engine.registerScene("charSelect", [](Engine& e) { e.createObject("Menu"); });
    }
    // Steps whole frames until at least this much unscaled time has passed. The loop must not
    // watch engine.time(), which stands still under the card in the battle and would keep it
    // running forever.
    void runFor(double seconds) {
        // The small margin absorbs rounding in the summed frame times. Without it runFor(kFrame)
        // could run a second frame when the sum lands just short of the target.
        const double until = engine.unscaledTime() + seconds - 1e-9;
        while (engine.unscaledTime() < until)
            engine.frame(kFrame);
    }
    // The search includes inactive objects, so the button is found while it is still hidden. It
    // gives null once the card is gone, so callers check that the card is up first.
    GameObject* closeButton() { return engine.find("AdCard/AdBackdrop/AdPanel/CloseAdCard", true); }

    Engine engine;
    LocalAdService* ads = nullptr;
};

TEST_F(AdCard, InTheBattleTimeStopsUntilTheCardIsClosedAfterTwoSeconds) {
    engine.loadScene("game");
    runFor(1);
    // Read before show(), so the equality further down also covers the frame in which the card
    // comes up: not even that one may move game time.
    const double gameTime = engine.time();
    ads->show();
    runFor(kFrame);
    ASSERT_NE(engine.find("AdCard"), nullptr);
    EXPECT_FALSE(engine.find("AdText")->getComponent<Text>()->text.empty());
    EXPECT_DOUBLE_EQ(engine.timeScale(), 0);
    EXPECT_FALSE(ads->isReady());
    // With the frame above the card is now about 1.82 s old, just short of two seconds. The 0.25 s
    // that follow take it to about 2.07 s, just past them.
    runFor(1.8);
    ASSERT_NE(closeButton(), nullptr);
    EXPECT_FALSE(closeButton()->activeSelf());
    runFor(0.25);
    EXPECT_TRUE(closeButton()->activeSelf());
    EXPECT_DOUBLE_EQ(engine.time(), gameTime);

    closeButton()->getComponent<Button>()->onClick.invoke();
    runFor(kFrame);
    EXPECT_EQ(engine.find("AdCard", true), nullptr);
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(ads->isReady());
    runFor(0.5);
    // Half a second has run since the closing. The bound of 0.4 leaves room for a few frames
    // without letting a clock that is still stopped pass.
    EXPECT_GT(engine.time(), gameTime + 0.4);
}

// Counts the presses of the battle's way back to the menu.
class BackToMenu final : public Component {
    ENGINE_COMPONENT(BackToMenu)
public:
    int presses = 0;
    // The button's onClick is wired with the name "back", so the method has to be bound under
    // exactly that name.
    static void bindMethods(MethodTable& t) { t.bind("back", &BackToMenu::back); }
    void back() { ++presses; }
};

TEST_F(AdCard, EscapeClosesTheCardOnlyOnceItsCloseButtonShowsAndNeverLeavesTheBattleBehindIt) {
    // Filled in when the scene is built, so it is only valid after loadScene. The canvas owns the
    // component.
    BackToMenu* back = nullptr;
    // Replaces the empty "game" scene from SetUp. Keeping the name keeps the battle's stopped
    // time, while Escape now has something behind the card that it could press.
    engine.registerScene("game", [&back](Engine& e) {
        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        back = canvas->addComponent<BackToMenu>();
        GameObject* menuButton = e.createObject("btnCharSelect", canvas);
        menuButton->addComponent<RectTransform>();
        auto* button = menuButton->addComponent<Button>();
        button->onClick.add(*back, "back");
        canvas->addComponent<KeyShortcut>()->target = button;
    });
    engine.loadScene("game");
    runFor(0.5);
    // Press and release go into separate frames, so each call is a complete key press and takes
    // two frames of the card's time.
    auto escape = [&] {
        engine.service<Input>()->queueKey("escape", true);
        runFor(kFrame);
        engine.service<Input>()->queueKey("escape", false);
        runFor(kFrame);
    };
    ads->show();
    runFor(kFrame);
    for (double at : {0.1, 1.0, 1.9}) {
        // The card was shown at 0.5 s, so the bracket is its present age and the difference is the
        // time left until `at`. For 1.0 the card is already about 0.133 s old after the first
        // Escape, so 0.867 s more are run.
        runFor(at - (engine.unscaledTime() - 0.5));
        escape();
        ASSERT_NE(engine.find("AdCard"), nullptr) << "at " << at << " s the card has no way out yet";
        EXPECT_EQ(back->presses, 0) << "nor does the battle behind it get the key";
    }
    // The last Escape ended at an age of about 1.93 s, so this brings the card to about 2.23 s,
    // with its close button out.
    runFor(0.3);
    ASSERT_TRUE(closeButton()->activeSelf());
    escape();
    EXPECT_EQ(engine.find("AdCard", true), nullptr);
    EXPECT_EQ(back->presses, 0) << "one press, one thing";
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
    // The same key, now without a card, must reach the shortcut. This also proves that the zero
    // counts above came from the card and not from a shortcut that never worked.
    escape();
    EXPECT_EQ(back->presses, 1) << "with the card gone, Escape leads back to the menu";
}

// The card keeps the keyboard's focus too: before its close button shows the arrows reach nothing,
// then only the close button, which Enter presses; the focus then goes back to the battle's button.
TEST_F(AdCard, TheArrowsReachOnlyTheCardsCloseButtonAndEnterClosesIt) {
    engine.registerScene("battleWithButton", [](Engine& e) {
        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* menuButton = e.createObject("btnCharSelect", canvas);
        menuButton->addComponent<RectTransform>()->anchoredPosition = {500, -250};
        menuButton->addComponent<Image>();
        menuButton->addComponent<Button>();
    });
    engine.loadScene("battleWithButton");
    runFor(kFrame);
    // The focus belongs to the event system and not to a scene object, so the reference holds
    // while the card comes and goes.
    KeyboardFocus& focus = engine.service<EventSystem>()->focus();
    auto key = [&](const char* name) {
        engine.service<Input>()->queueKey(name, true);
        runFor(kFrame);
        engine.service<Input>()->queueKey(name, false);
        runFor(kFrame);
    };
    // Gives "none" when nothing is focused, so a failed check prints a readable name instead of
    // following a null pointer.
    auto focused = [&] { return focus.focused() ? focus.focused()->name() : std::string("none"); };
    key("down");
    ASSERT_EQ(focused(), "btnCharSelect");

    ads->show();
    runFor(kFrame);
    EXPECT_EQ(focused(), "none") << "the button behind the card is out of reach";
    key("up");
    EXPECT_EQ(focused(), "none") << "and the card has nothing to focus yet";
    // One frame after show(), two for the key press and these two seconds make the card about 2.05
    // s old, so its button is there to be reached.
    runFor(2.0);
    key("right");
    EXPECT_EQ(focused(), "CloseAdCard");
    key("return");
    EXPECT_EQ(engine.find("AdCard", true), nullptr);
    EXPECT_EQ(focused(), "btnCharSelect");
    EXPECT_TRUE(focus.isShown());
}

TEST_F(AdCard, InTheMenuTimeRunsOn) {
    engine.loadScene("charSelect");
    ads->show();
    const double before = engine.time();
    runFor(0.5);
    ASSERT_NE(engine.find("AdCard"), nullptr);
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
    EXPECT_GT(engine.time(), before + 0.4);
}

TEST_F(AdCard, ASceneLoadTakesTheCardAndStartsTimeAgain) {
    engine.loadScene("game");
    ads->show();
    // Well under two seconds, so the card cannot have been closed by its button and only the scene
    // load can take it away.
    runFor(0.5);
    ASSERT_DOUBLE_EQ(engine.timeScale(), 0);
    engine.loadScene("charSelect");
    runFor(kFrame);
    EXPECT_EQ(engine.find("AdCard", true), nullptr);
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(ads->isReady());
}

TEST_F(AdCard, TheTipIsInTheStoredLanguage) {
    engine.loadScene("charSelect");
    struct Case {
        std::optional<int> lang;
        int tip;
    };
    // The case without a stored language has to come first, because each later one leaves its
    // value in the preferences for the rest of the test.
    for (const Case& c : {Case{std::nullopt, 0}, Case{6, 0}, Case{0, 2}, Case{99, 1}}) {
        if (c.lang) engine.prefs().setInt("lang", *c.lang);
        // Built directly instead of through the ad service, so that the test picks the tip.
        GameObject* card = content::buildAdCard(engine, c.tip);
        // Read as every other text of the game reads it: 0 when none is stored; out of range, English.
        const content::AdCardTip& expected = content::adCardTip(c.tip, !c.lang       ? 0
                                                                       : *c.lang < 7 ? *c.lang
                                                                                     : 3);
        EXPECT_EQ(engine.find("AdTitle")->getComponent<Text>()->text, expected.title);
        EXPECT_EQ(engine.find("AdText")->getComponent<Text>()->text, expected.text);
        // Removed at once, so the next round's search by name cannot find the old card's labels.
        engine.destroyImmediate(card);
    }
    // The loop compares the card with the same table it is filled from, so it would not notice two
    // languages swapped. These literals pin rows 6 and 3.
    EXPECT_STREQ(content::adCardTip(0, 6).title, "Танк");
    EXPECT_STREQ(content::adCardTip(0, 3).title, "The tank");
}

// Every tip, in every language, fits its place on the card with every word whole.
TEST_F(AdCard, EveryTipFitsTheCardInEveryLanguage) {
    engine::gl::TextRasterizer measure;
    ASSERT_TRUE(measure.ready()) << "the DejaVu fonts (fonts-dejavu-core) are needed to measure labels";
    engine.loadScene("charSelect");
    for (int lang = 0; lang < 7; ++lang)
        for (int tip = 0; tip < content::adCardTipCount(); ++tip) {
            engine.prefs().setInt("lang", lang);
            GameObject* card = content::buildAdCard(engine, tip);
            engine.frame(kFrame);
            for (const char* name : {"AdTitle", "AdText"}) {
                Text* label = engine.find(name)->getComponent<Text>();
                auto* rt = label->gameObject().getComponent<RectTransform>();
                // Takes the box, weight, wrapping and line spacing from the label itself, so the
                // measurement answers for the text as the card sets it.
                const TextFitRequest request{label->text, rt->screenRect().size(),
                                             label->fontStyle == FontStyle::Bold, label->wrap,
                                             label->lineSpacing};
                EXPECT_TRUE(textFits(measure, request, label->fontSize))
                    << name << " of tip " << tip << " in language " << lang << ": " << label->text;
            }
            engine.destroyImmediate(card);
        }
}

TEST_F(AdCard, EveryTipNumberBuildsACard) {
    engine.loadScene("charSelect");
    // A tip number has no range the caller must keep to: a negative one and one far too large must
    // also give a card with a title.
    for (int tip : {0, 5, 6, -1, 1000}) {
        SCOPED_TRACE(tip);
        GameObject* card = content::buildAdCard(engine, tip);
        EXPECT_FALSE(engine.find("AdTitle")->getComponent<Text>()->text.empty());
        engine.destroyImmediate(card);
    }
}

// The card's backdrop hides the scene on any screen and at any interface size, the card itself whole
// on it.
TEST_F(AdCard, TheBackdropCoversTheWholeScreenAtEverySize) {
    // Only this test adds the interface scale. The engine owns it, and the plain pointer is kept
    // to change its value between cards.
    auto scale = std::make_unique<UiScale>();
    UiScale* ui = scale.get();
    engine.addService(std::move(scale));
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)})
        for (float size : {0.8f, 1.0f, 1.25f}) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " at " +
                         std::to_string(size));
            // Screen and scale are both set before the card is built, and each of the nine pairs
            // gets a new card.
            engine.setScreenSize(screen);
            ui->setValue(size);
            GameObject* card = content::buildAdCard(engine, 0);
            const Rect backdrop = engine.find("AdBackdrop")->getComponent<RectTransform>()->screenRect();
            EXPECT_NEAR(backdrop.x, 0, 1e-3f);
            EXPECT_NEAR(backdrop.y, 0, 1e-3f);
            // The sizes get a wider tolerance than the position, since rounding in a float grows
            // with the value, here up to 2560.
            EXPECT_NEAR(backdrop.width, float(screen.x), 1e-2f);
            EXPECT_NEAR(backdrop.height, float(screen.y), 1e-2f);
            const Rect panel = engine.find("AdPanel")->getComponent<RectTransform>()->screenRect();
            EXPECT_GE(panel.x, 0);
            EXPECT_GE(panel.y, 0);
            EXPECT_LE(panel.x + panel.width, float(screen.x));
            EXPECT_LE(panel.y + panel.height, float(screen.y));
            engine.destroyImmediate(card);
        }
}

} // namespace
