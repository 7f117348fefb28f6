// Immediate-mode controls for debug and overlay screens, called from a component's onGUI. Each call
// answers at once from the frame's input and records what it showed, so the renderer can draw the
// frame's controls after the GUI pass (the list is complete once onGUI has run, and is emptied when
// the next GUI pass starts). Rects are in screen pixels, origin top left.
#pragma once

#include "engine/core/service.h"
#include "engine/ui/rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct GuiButton {
    Rect rect;
    std::string label;
    bool pressed = false; // held down on it now (drawn darker)
};

// Keeps the frame's immediate-mode controls; added by the first gui call when missing.
class GuiLayer : public Service {
public:
    void gui() override { buttons_.clear(); }
    const std::vector<GuiButton>& buttons() const { return buttons_; }
    void add(GuiButton b) { buttons_.push_back(std::move(b)); }

    static GuiLayer& of(Engine& engine);

private:
    std::vector<GuiButton> buttons_;
};

namespace gui {

// True on the frame the pointer is released inside the rect after it was pressed inside it.
bool button(Engine& engine, Rect rectInPixels, std::string_view label);

} // namespace gui
} // namespace engine
