/*
 * Turns single calls into finished UI objects: each method creates an object under the given
 * parent, adds its rect and components, and returns the object or the component a caller goes on
 * to change. Images, buttons, toggles, sliders and progress bars all start from panel, which
 * places a fixed-size rect and gives it an image, and then add their own behaviour and children.
 * Texts go another way, stretching with their parent. Decorative parts have raycastTarget turned
 * off, so that a press lands on the control that owns them. The builder keeps nothing but the
 * engine reference, so calls depend on one another only through the parent, which must exist
 * first.
 */
#include "content/ui/ui_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace content {

using namespace engine;

namespace {

// With both anchors on one point the rect doesn't stretch, so sizeDelta is its actual size.
// Sharing that point as pivot keeps it inside the parent at the edges: anchor {1, 1} with offset
// {-10, -10} puts its bottom right corner 10 pixels in from the parent's.
RectTransform* place(GameObject& o, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return rt;
}

} // namespace

GameObject* UiBuilder::canvas(std::string name, int sortingOrder) {
    GameObject* o = engine_.createObject(std::move(name));
    o->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

GameObject* UiBuilder::panel(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, glm::vec3 color, float alpha, float cornerRadius) {
    GameObject* o = engine_.createObject(std::move(name), parent);
    place(*o, anchor, offset, size);
    auto* img = o->addComponent<Image>();
    img->color = glm::vec4(color, alpha);
    img->cornerRadius = cornerRadius;
    return o;
}

Image* UiBuilder::image(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size, glm::vec3 color, float cornerRadius) {
    GameObject* o = panel(parent, std::move(name), anchor, offset, size, color, 1.0f, cornerRadius);
    Image* img = o->getComponent<Image>();
    img->raycastTarget = false;
    return img;
}

Text* UiBuilder::text(GameObject* parent, std::string name, std::string content, int fontSize,
                      glm::vec3 color, TextAnchor alignment, float leftInset, float rightInset) {
    GameObject* o = engine_.createObject(std::move(name), parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // The anchors span the parent, so sizeDelta is added to the parent's size, and the shift
    // recentres what is left. Insets of 32 and 2 in a parent 100 wide give a width of 66 centred
    // at 65, that is from 32 to 98.
    rt->sizeDelta = {-(leftInset + rightInset), 0};
    rt->anchoredPosition = {(leftInset - rightInset) * 0.5f, 0};
    auto* t = o->addComponent<Text>();
    t->text = std::move(content);
    t->fontSize = fontSize;
    t->color = glm::vec4(color, 1.0f);
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

GameObject* UiBuilder::button(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                              glm::vec2 size, glm::vec3 color, std::string label, int fontSize) {
    // The corner radius follows the shorter side, so a 200 by 50 button gets 14.
    GameObject* o =
        panel(parent, std::move(name), anchor, offset, size, color, 0.85f, std::min(size.x, size.y) * 0.28f);
    auto* b = o->addComponent<Button>();
    b->targetGraphic = o->getComponent<Image>();
    text(o, "Text", std::move(label), fontSize, glm::vec3(1.0f), TextAnchor::MiddleCenter);
    return o;
}

Toggle* UiBuilder::toggle(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                          float side, glm::vec3 boxColor, glm::vec3 markColor) {
    GameObject* o = panel(parent, std::move(name), anchor, offset, {side, side}, boxColor, 1.0f, side * 0.2f);
    auto* t = o->addComponent<Toggle>();
    t->targetGraphic = o->getComponent<Image>();
    // The tick is sized from the box and the fraction is dropped: a side of 30 gives font size 22.
    t->checkmark = text(o, "Checkmark", "\u2714", int(side * 0.75f), markColor, TextAnchor::MiddleCenter);
    return t;
}

Slider* UiBuilder::slider(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                          glm::vec2 size, glm::vec3 trackColor, glm::vec3 fillColor, float minValue,
                          float maxValue) {
    // Half the height as radius makes the ends full semicircles; the fill uses the same value to
    // match the track's outline.
    const float radius = size.y * 0.5f;
    GameObject* o = panel(parent, std::move(name), anchor, offset, size, trackColor, 1.0f, radius);
    auto* s = o->addComponent<Slider>();
    s->targetGraphic = o->getComponent<Image>();
    GameObject* fillArea = engine_.createObject("Fill Area", o);
    auto* areaRect = fillArea->addComponent<RectTransform>();
    areaRect->stretchToParent();
    GameObject* fill = engine_.createObject("Fill", fillArea);
    auto* fillRect = fill->addComponent<RectTransform>();
    fillRect->stretchToParent();
    auto* fillImage = fill->addComponent<Image>();
    fillImage->color = glm::vec4(fillColor, 1.0f);
    fillImage->cornerRadius = radius;
    // Fill and handle both let the pointer through, which leaves the track's image, the slider's
    // targetGraphic, to receive it.
    fillImage->raycastTarget = false;
    s->fillRect = fillRect;
    // The handle moves over the track less half the track's height at each end, so that at either end
    // of the range it still sits over the track.
    GameObject* handleArea = engine_.createObject("Handle Slide Area", o);
    auto* handleAreaRect = handleArea->addComponent<RectTransform>();
    handleAreaRect->stretchToParent();
    handleAreaRect->sizeDelta = {-size.y, 0};
    GameObject* handle = engine_.createObject("Handle", handleArea);
    auto* handleRect = handle->addComponent<RectTransform>();
    handleRect->anchorMin = {0, 0};
    handleRect->anchorMax = {0, 1};
    // The width is absolute, as both x anchors are 0, but the height is added to the stretched
    // one. For a track 20 high that is 28 wide and 20 + 8 = 28 high, and the radius of 14 below
    // makes it a circle. Changing one of the three factors alone breaks the round shape.
    handleRect->sizeDelta = {size.y * 1.4f, size.y * 0.4f};
    auto* handleImage = handle->addComponent<Image>();
    handleImage->color = glm::vec4(1.0f);
    handleImage->cornerRadius = size.y * 0.7f;
    handleImage->raycastTarget = false;
    s->handleRect = handleRect;
    s->setMinValue(minValue);
    s->setMaxValue(maxValue);
    return s;
}

Image* UiBuilder::progressBar(GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                              glm::vec2 size, glm::vec3 trackColor, glm::vec3 fillColor) {
    const float radius = size.y * 0.5f;
    GameObject* track = panel(parent, std::move(name), anchor, offset, size, trackColor, 1.0f, radius);
    track->getComponent<Image>()->raycastTarget = false;
    // The fill has the track's full size from the start; what shows is cut by fillAmount, not by
    // resizing, so at 0.25 a bar 200 wide shows its left 50.
    Image* fill = image(track, "Fill", {0, 0}, {0, 0}, size, fillColor, radius);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0.0f;
    return fill;
}

} // namespace content
