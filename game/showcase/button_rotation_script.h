// ButtonRotationScript: a 3D button (an object with a collider) that turns the showcase dummy while
// the pointer that pressed it is held: `button` 1 turns it one way, 2 the other, two degrees a frame;
// any other value does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class DummyScript;

class ButtonRotationScript final : public engine::Component {
    ENGINE_COMPONENT(ButtonRotationScript)
public:
    int button = 1;
    engine::Ref<DummyScript> dummy;

    void fields(engine::FieldVisitor& v) override;
    void onMouseDrag() override;
};

} // namespace game
