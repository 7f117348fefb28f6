// Text placed in the 3D world (floating damage numbers, labels over props): drawn at its object's
// pose, facing along the object's forward axis. characterSize is the world height of a line of
// fontSize; anchor says which point of the text block sits at the object's position.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
    ENGINE_COMPONENT(TextMesh)
public:
    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 0.1f;
    int fontSize = 32;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Left; // of the lines inside the block

    void fields(FieldVisitor& v) override;
};

} // namespace engine
