// mover: a prop the visitor slides along the world's x axis with the keyboard. A press of "d" starts
// `derecha`, which moves it 1 unit toward +x a frame for 20 frames; "a" starts `izquierda`, the same
// toward -x. The prop's own rotation plays no part. Each press starts a slide of its own: presses of
// "a" and "d" together cancel step by step.
#pragma once

#include "engine/core/component.h"

namespace game {

class mover final : public engine::Component {
    ENGINE_COMPONENT(mover)
public:
    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void update() override;

    engine::Routine derecha();
    engine::Routine izquierda();

private:
    engine::Routine slide(float step);

    engine::Ref<engine::Transform> tran;
};

} // namespace game
