#include "engine/input/pad_pointer.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pad_cursor.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The controller's buttons that are keys of the keyboard.
constexpr std::pair<PadButton, const char*> kKeys[] = {
    {PadButton::B, "escape"},      {PadButton::DpadUp, "up"},       {PadButton::DpadDown, "down"},
    {PadButton::DpadLeft, "left"}, {PadButton::DpadRight, "right"},
};

constexpr float kCursorSize = 48.0f; // reference units
// While A holds it down the arrow shrinks a little and glows the game's orange.
constexpr float kPressedScale = 0.85f;
constexpr glm::vec4 kPressedTint{1.0f, 0.6f, 0.36f, 1.0f};

} // namespace

PadPointer::PadPointer(Engine& engine) : engine_(engine) {}

void PadPointer::input() {
    Input* in = engine_.service<Input>();
    if (!in) return;
    in->beginFrame();
    takeBack(*in);
    // The stick and A are the pointer's; the d-pad, B and the rest work the screen without it.
    if (!inUse_ && (in->padStick() != glm::vec2(0.0f) || in->getPadButtonDown(PadButton::A))) inUse_ = true;
    if (inUse_) move(*in);
    pressAndKeys(*in);
    if (inUse_)
        showCursor();
    else
        hideCursor();
}

// A mouse or a finger that moves the pointer takes it back; a controller that went away gives it up.
// Out of use, it waits where the pointer last was, whoever put it there.
void PadPointer::takeBack(Input& in) {
    for (const PointerSample& s : in.pointerSamples()) {
        placed_ = true;
        if (s.source != PointerSource::Pad) inUse_ = false;
    }
    if (in.padLost()) inUse_ = false;
    if (!inUse_) position_ = placed_ ? in.mousePosition() : glm::vec2(engine_.screenSize()) * 0.5f;
}

void PadPointer::move(Input& in) {
    const glm::vec2 screen(engine_.screenSize());
    const glm::vec2 stick = in.padStick();
    const float speed = kScreenHeightsPerSecond * screen.y;
    glm::vec2 next = position_ + stick * speed * float(engine_.unscaledDeltaTime());
    next = glm::clamp(next, glm::vec2(0.0f), screen - 1.0f);
    if (next == position_) return;
    position_ = next;
    in.queuePointer(PointerAction::Move, position_, PointerSource::Pad);
}

void PadPointer::pressAndKeys(Input& in) {
    if (in.getPadButtonDown(PadButton::A)) {
        in.queuePointer(PointerAction::Down, position_, PointerSource::Pad);
        pressing_ = true;
    } else if (in.getPadButtonUp(PadButton::A) && pressing_) {
        in.queuePointer(PointerAction::Up, position_, PointerSource::Pad);
        pressing_ = false;
    }
    for (const auto& [button, key] : kKeys) {
        if (in.getPadButtonDown(button)) in.queueKey(key, true);
        if (in.getPadButtonUp(button)) in.queueKey(key, false);
    }
}

void PadPointer::showCursor() {
    GameObject* root = cursor_.get();
    if (!root) { // first shown, or a scene load took it
        if (!sprite_) sprite_ = padCursorSprite();
        root = engine_.createObject("PadPointer");
        root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
        GameObject* arrow = engine_.createObject("Cursor", root);
        auto* rect = arrow->addComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->pivot = kPadCursorTip;
        rect->sizeDelta = {kCursorSize, kCursorSize};
        auto* image = arrow->addComponent<Image>();
        image->sprite = sprite_;
        image->raycastTarget = false; // it points; what is under it takes the press
        cursor_ = root;
    }
    GameObject* arrow = root->child(0);
    auto* rect = arrow->getComponent<RectTransform>();
    rect->anchoredPosition = position_ / rect->scaleFactor();
    const float scale = pressing_ ? kPressedScale : 1.0f;
    arrow->transform().setLocalScale({scale, scale, 1.0f});
    arrow->getComponent<Image>()->color = pressing_ ? kPressedTint : glm::vec4(1.0f);
}

void PadPointer::hideCursor() {
    if (GameObject* root = cursor_.get()) engine_.destroy(root);
    cursor_.reset();
}

} // namespace engine
