// HatButtonScript: a 3D button of the hat showcase (an object with a collider). A press on it steps
// the dummy to the previous (1) or next (2) hat with a new random pose, puts the first, second or
// third variant on its head (3, 4, 5) or moves it to its next pose (6); other numbers do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class DummyScript;

class HatButtonScript final : public engine::Component {
    ENGINE_COMPONENT(HatButtonScript)
public:
    int tipoBoton = 0;
    engine::Ref<DummyScript> dummy;

    void fields(engine::FieldVisitor& v) override;
    void onMouseDown() override;
};

} // namespace game
