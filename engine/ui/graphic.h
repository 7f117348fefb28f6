// The base of everything a canvas draws (images, texts, touch areas). `color` is what the designer
// set; `tint` is the state colour a Button or Slider lays over it (pressed, disabled), so a control
// changing state never overwrites the designer's colour. The renderer draws color × tint. Graphics
// with raycastTarget are what the pointer hits; a disabled graphic neither draws nor is hit.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    glm::vec4 tint{1.0f};

    void fields(FieldVisitor& v) override;

    glm::vec4 drawColor() const { return color * tint; }
    RectTransform* rectTransform() const;
};

} // namespace engine
