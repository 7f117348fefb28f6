// Controls on their own: bindings called by name in order, slider clamping and change events, the
// state colours, and what the dump and template copies see of them.
#include "support/ui_scene.h"

#include "engine/automation/json_dump.h"
#include "engine/core/log.h"

#include <cmath>

using namespace uitest;

namespace {

// The receiver writes down each call as the method name and its argument, so comparing the whole
// list checks order, arguments and conversions at once. The float 2.9 arrives as 2: it is cut off,
// not rounded to 3.
TEST_F(UiScene, OnClickCallsItsBindingsByNameInOrderWithTheirArguments) {
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    Button* b = button("btnPlay", nullptr, {0, 0}, {100, 40});
    b->onClick.add(*r, "add", 5);
    b->onClick.add(*r, "hit");
    b->onClick.add(*r, "label", std::string("Deu"));
    b->onClick.add(*r, "add", 2.9f); // converted like any call by name
    b->onClick.invoke();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"add 5", "hit", "label Deu", "add 2"}));
}

// The good binding is added last on purpose: its "hit" proves that neither a destroyed target nor
// an unknown method name stops the bindings that follow.
TEST_F(UiScene, BindingsToGoneTargetsAreSkippedAndUnknownMethodsWarn) {
    auto* gone = engine.createObject("Gone")->addComponent<Receiver>();
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    UiEvent e;
    e.add(*gone, "hit");
    e.add(*r, "noSuchMethod");
    e.add(*r, "hit");
    // Destroyed at once, since no frame runs between here and the invoke that has to find the
    // target gone.
    engine.destroyImmediate(&gone->gameObject());
    // Has to be in place before the invoke, or the warning would be logged with nothing capturing
    // it.
    log::Capture capture;
    e.invoke();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"hit"}));
    EXPECT_TRUE(capture.contains("noSuchMethod"));
}

// The target here is a component, yet setActive acts on the whole object that carries it, while
// setEnabled switches only that component. So after the second event the window is active again
// and its image is off.
TEST_F(UiScene, AnyTargetUnderstandsSetActiveAndSetEnabled) {
    GameObject* window = panel("RateWindow", nullptr, {0, 0}, {10, 10});
    auto* image = window->getComponent<Image>();
    UiEvent close;
    close.add(window->transform(), "setActive", false);
    close.invoke();
    EXPECT_FALSE(window->activeSelf());
    UiEvent open;
    open.add(window->transform(), "setActive", true);
    open.add(*image, "setEnabled", false);
    open.invoke();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(image->enabled());
}

// Clears a button's bindings when called, as a menu that rebuilds its buttons would.
class Rebuilder final : public Component {
    ENGINE_COMPONENT(Rebuilder)
public:
    Ref<Button> button;
    // The string is the name that onClick.add looks up, so it has to match the one used in the
    // test below.
    static void bindMethods(MethodTable& t) { t.bind("rebuild", &Rebuilder::rebuild); }
    // Runs from within onClick.invoke() on the very list it empties, so the invoke must not depend
    // on that list staying as it was.
    void rebuild() { button->onClick.clear(); }
};

// The rebuild is bound first so that "hit" is still waiting when the list is cleared. Bound the
// other way round, the test would pass even if clearing cut the call short.
TEST_F(UiScene, AClickThatChangesItsOwnListFinishesTheListItStarted) {
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    Button* b = button("b", nullptr, {0, 0}, {10, 10});
    auto* rebuilder = engine.createObject("Menu")->addComponent<Rebuilder>();
    rebuilder->button = b;
    b->onClick.add(*rebuilder, "rebuild");
    b->onClick.add(*r, "hit");
    b->onClick.invoke();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"hit"}));
    EXPECT_TRUE(b->onClick.empty());
}

// A graphic keeps its own colour and the state's tint apart and draws their product, so a state
// change never overwrites the colour that was set on it.
TEST_F(UiScene, StateColoursShowOnTheTargetGraphicWithoutTouchingItsColour) {
    Button* b = button("b", nullptr, {0, 0}, {100, 100});
    auto* image = b->getComponent<Image>();
    image->color = {1, 0, 0, 1};
    frames();
    EXPECT_EQ(image->drawColor(), glm::vec4(1, 0, 0, 1));
    press({50, 50});
    EXPECT_EQ(image->tint, b->pressedColor);
    release({50, 50});
    EXPECT_EQ(image->tint, b->normalColor);
    b->interactable = false;
    frames(); // refreshed every frame, so a plain field write shows
    EXPECT_EQ(image->tint, b->disabledColor);
    EXPECT_EQ(image->drawColor(), glm::vec4(1, 0, 0, 1) * b->disabledColor);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));

    // An explicit target graphic (the icon inside) takes the state instead.
    GameObject* icon = panel("Icon", &b->gameObject(), {10, 10}, {20, 20});
    // The button is still not interactable at this point, so the disabled colour is the one the
    // icon must receive.
    b->targetGraphic = icon->getComponent<Image>();
    frames();
    EXPECT_EQ(icon->getComponent<Image>()->tint, b->disabledColor);
}

// One row of the table: the range, a quiet start value, the value then set, the result, and
// whether listeners hear of it.
struct SliderCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* what;
    float min, max;
    bool whole;
    float start, set;
    float expected;
    bool fires;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SliderCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.what;
}

class SliderValues : public UiScene, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, ClampRoundAndFireOnlyOnChange) {
    const SliderCase& c = GetParam();
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    Slider* s = rect("MusicSlider", nullptr, {0, 0}, {200, 20})->addComponent<Slider>();
    // Range setters can fire the event too, when they move the value. The listener is therefore
    // added only after the range and start are in place, leaving setValue as the one call it can
    // hear.
    s->setMinValue(c.min);
    s->setMaxValue(c.max);
    s->setWholeNumbers(c.whole);
    s->setValueWithoutNotify(c.start);
    s->onValueChanged.add(*r, "volume", 123.0f); // the binding's own argument gives way to the value
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
    if (c.fires)
        EXPECT_EQ(r->calls, std::vector<std::string>{"volume " + std::to_string(c.expected)});
    else
        EXPECT_TRUE(r->calls.empty());
}

// The event depends on the value after rounding and clamping, not on the one passed in: 4.4 rounds
// to 4, which equals the start, so nothing fires, while 12.7 ends at 10 and does. A reversed range
// still accepts 0.5 between its ends, and NaN leaves the old value alone.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{"inside", 0, 1, false, 0, 0.25f, 0.25f, true},
                                           SliderCase{"aboveMax", 0, 1, false, 0, 3, 1, true},
                                           SliderCase{"belowMin", -1, 1, false, 0, -7, -1, true},
                                           SliderCase{"sameValue", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
                                           SliderCase{"clampsToCurrent", 0, 1, false, 1, 2, 1, false},
                                           SliderCase{"roundsUp", 0, 10, true, 0, 3.6f, 4, true},
                                           SliderCase{"roundsToCurrent", 0, 10, true, 4, 4.4f, 4, false},
                                           SliderCase{"wholeAndClamped", 0, 10, true, 0, 12.7f, 10, true},
                                           SliderCase{"reversedRange", 1, 0, false, 0, 0.5f, 0.5f, true},
                                           SliderCase{"notANumber", 0, 1, false, 0.5f, std::nanf(""), 0.5f,
                                                      false}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(UiScene, SliderQuietSetAndRangeChanges) {
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    Slider* s = rect("S", nullptr, {0, 0}, {200, 20})->addComponent<Slider>();
    s->onValueChanged.add(*r, "volume");
    s->setValueWithoutNotify(0.8f);
    EXPECT_FLOAT_EQ(s->value(), 0.8f);
    EXPECT_TRUE(r->calls.empty());
    s->setMaxValue(0.5f); // the range moved under the value: clamped, and that is a change
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_EQ(r->calls, std::vector<std::string>{"volume " + std::to_string(0.5f)});
    // The range is now 0 to 0.5, so half of it is 0.25.
    s->setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
}

TEST_F(UiScene, SliderMovesItsFillAndHandleAndFollowsADrag) {
    GameObject* sliderObject = rect("MusicSlider", nullptr, {100, 100}, {200, 20});
    Slider* s = sliderObject->addComponent<Slider>();
    sliderObject->addComponent<Image>(); // the background takes the pointer
    GameObject* area = rect("FillArea", sliderObject, {0, 0}, {0, 0});
    // Follows the slider's rectangle, so the track is 200 pixels wide from x = 100 and the zero
    // size given above does not count.
    area->getComponent<RectTransform>()->stretchToParent();
    GameObject* fill = panel("Fill", area, {0, 0}, {0, 0});
    fill->getComponent<RectTransform>()->stretchToParent();
    s->fillRect = fill->getComponent<RectTransform>();
    GameObject* handle = panel("Handle", area, {0, 0}, {10, 20});
    auto* hrt = handle->getComponent<RectTransform>();
    // Pivoted at the middle of its width, so the handle's centre rather than its left edge sits on
    // the value.
    hrt->pivot = {0.5f, 0};
    s->handleRect = hrt;

    // A quarter of the 200-pixel track is 50, so the fill is 50 wide and the handle's centre lies
    // at 100 + 50 = 150. No frame runs before the checks: setting the value has to move both by
    // itself.
    s->setValue(0.25f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(s->fillRect->screenRect().width, 50.0f);
    EXPECT_FLOAT_EQ(hrt->screenRect().center().x, 150.0f);

    press({250, 110}); // three quarters along the track
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    drag({400, 300}); // far outside: the drag keeps the slider and pins it at the end
    frames();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    release({400, 300});
    // This position would mean 0.1 if the slider still followed, so a value of 1 shows that the
    // release ended the drag.
    drag({120, 110}); // no longer held: nothing follows
    frames();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);

    s->interactable = false;
    // Would set 0.25 on a slider that is interactable.
    press({150, 110});
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(UiScene, TheDumpShowsControlStateAndBindingTargetsByPath) {
    auto* r = engine.createObject("Manager")->addComponent<Receiver>();
    Button* b = button("BuyButton", nullptr, {0, 0}, {10, 10});
    b->onClick.add(*r, "add", 3);
    b->interactable = false;
    auto* text = engine.createObject("Label", &b->gameObject())->addComponent<Text>();
    text->text = "Kaufen";
    std::string json = objectJson(b->gameObject(), true);
    EXPECT_NE(json.find(R"("interactable":false)"), std::string::npos) << json;
    // Each binding is dumped as the target's path, the method name and the argument.
    EXPECT_NE(json.find(R"("onClick":[["Manager","add",3]])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("text":"Kaufen")"), std::string::npos) << json;
}

// References to objects inside the template must point at their counterparts in the copy, and
// references to anything else stay as they are. This covers both the bindings and the target
// graphic.
TEST_F(UiScene, TemplateCopiesRemapBindingsInsideAndKeepThoseOutside) {
    auto* outside = engine.createObject("Manager")->addComponent<Receiver>();
    GameObject* tpl = engine.createTemplateRoot("WeaponButton");
    tpl->addComponent<RectTransform>();
    tpl->addComponent<Image>();
    Button* b = tpl->addComponent<Button>();
    auto* inner = engine.createObject("Inner", tpl)->addComponent<Receiver>();
    b->onClick.add(*inner, "hit");
    b->onClick.add(*outside, "add", 1);
    b->targetGraphic = tpl->getComponent<Image>();

    GameObject* copy = engine.instantiate(*tpl, canvasObject);
    Button* cb = copy->getComponent<Button>();
    auto* copiedInner = copy->findChild("Inner")->getComponent<Receiver>();
    // An ASSERT, because the next checks index both bindings and must not run on a shorter list.
    ASSERT_EQ(cb->onClick.size(), 2u);
    EXPECT_EQ(cb->onClick.bindings()[0].target.get(), copiedInner);
    EXPECT_EQ(cb->onClick.bindings()[1].target.get(), outside);
    EXPECT_EQ(cb->targetGraphic.get(), copy->getComponent<Image>());
    cb->onClick.invoke();
    EXPECT_EQ(copiedInner->calls, std::vector<std::string>{"hit"});
    // The template's own receiver stays silent, so the copy did not keep a binding into the
    // template.
    EXPECT_TRUE(inner->calls.empty());
    EXPECT_EQ(outside->calls, std::vector<std::string>{"add 1"});
}

} // namespace
