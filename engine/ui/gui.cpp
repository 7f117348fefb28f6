/*
 * Answers a button call at once from the frame's input and records the control in a GuiLayer
 * service created on first use.
 */
#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

#include <memory>

namespace engine {

GuiLayer& GuiLayer::of(Engine& engine) {
    if (GuiLayer* layer = engine.service<GuiLayer>()) return *layer;
    auto layer = std::make_unique<GuiLayer>();
    // Taken before the move, which leaves `layer` null.
    GuiLayer* raw = layer.get();
    engine.addService(std::move(layer));
    return *raw;
}

namespace gui {

bool button(Engine& engine, Rect rect, std::string_view label) {
    GuiButton record{rect, std::string(label), false};
    bool clicked = false;
    if (Input* in = engine.service<Input>()) {
        bool pressedInside = rect.contains(in->pressPosition());
        record.pressed = in->getMouseButton(0) && pressedInside && rect.contains(in->mousePosition());
        // Both ends of the press must lie inside, so dragging off before the release cancels the
        // click.
        clicked = in->getMouseButtonUp(0) && pressedInside && rect.contains(in->releasePosition());
    }
    GuiLayer::of(engine).add(std::move(record));
    return clicked;
}

} // namespace gui
} // namespace engine
