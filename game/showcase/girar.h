// girar: a prop the visitor turns with the keyboard. Holding "q" rolls it one way about its own
// forward (z) axis and "e" the other, `velocidad` degrees a frame; a press of "z" starts `vuelta`, a
// turn about its own up axis a degree a frame that ends one degree past a full turn. Each press starts
// a turn of its own, so pressing again while one runs doubles the speed until the first ends.
#pragma once

#include "engine/core/component.h"

namespace game {

class girar final : public engine::Component {
    ENGINE_COMPONENT(girar)
public:
    float velocidad = 2.5f;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void update() override;

    engine::Routine vuelta();

private:
    engine::Ref<engine::Transform> tran;
};

} // namespace game
