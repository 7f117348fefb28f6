// Builders for the scenes' UI: canvases, rounded panels, images, texts and buttons, placed the way a
// designer would in an editor (an anchor point of the parent, an offset from it, a size).
#pragma once

#include "engine/ui/text_anchor.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace content {

class UiBuilder {
public:
    explicit UiBuilder(engine::Engine& engine) : engine_(engine) {}
    engine::Engine& engine() const { return engine_; }

    engine::GameObject* canvas(std::string name, int sortingOrder = 0);
    // `anchor` is a point of the parent (0..1 from the top left) and also the pivot of the new rect;
    // `offset` moves it in reference pixels (y down).
    engine::GameObject* panel(engine::GameObject* parent, std::string name, glm::vec2 anchor,
                              glm::vec2 offset, glm::vec2 size, glm::vec3 color, float alpha = 1.0f,
                              float cornerRadius = 0.0f);
    engine::Image* image(engine::GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                         glm::vec2 size, glm::vec3 color, float cornerRadius = 0.0f);
    // A text filling its parent, less the insets on the left and right.
    engine::Text* text(engine::GameObject* parent, std::string name, std::string content, int fontSize,
                       glm::vec3 color, engine::TextAnchor alignment, float leftInset = 0,
                       float rightInset = 0);
    // A button with a rounded background and a centred label child named "Text".
    engine::GameObject* button(engine::GameObject* parent, std::string name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, glm::vec3 color, std::string label,
                               int fontSize);
    // A horizontal slider over [minValue, maxValue]: a rounded track with a fill up to the value and a
    // round handle at it.
    engine::Slider* slider(engine::GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size, glm::vec3 trackColor, glm::vec3 fillColor, float minValue,
                           float maxValue);
    // A check box: a rounded box that takes the pointer and its "Checkmark", a tick shown while on.
    engine::Toggle* toggle(engine::GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                           float side, glm::vec3 boxColor, glm::vec3 markColor);
    // A progress bar: a rounded track and its "Fill", a filled image that covers the track from the
    // left as its fillAmount goes from 0 to 1. Returns the fill.
    engine::Image* progressBar(engine::GameObject* parent, std::string name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, glm::vec3 trackColor, glm::vec3 fillColor);

private:
    engine::Engine& engine_;
};

} // namespace content
