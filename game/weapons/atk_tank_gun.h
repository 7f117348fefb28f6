// atkTankGun: the tank marker. Placed on the floor, it calls in a tank (the template "atkTank") at the
// scene's "tankPoint" unless a tank is already there, and has the standard pool prepared for the tank's
// projectile. Lifting the finger ("mouseUp") removes the marker at once; the tank carries on.
#pragma once

#include "engine/core/component.h"

namespace game {

class ObjectsPooler;

class atkTankGun final : public engine::Component {
    ENGINE_COMPONENT(atkTankGun)
public:
    // The resource the tank is loaded from.
    static constexpr const char* tankTemplatePath = "atkTank";

    // Written into the template by the pointer control just before it places a copy.
    engine::Ref<ObjectsPooler> Pooler;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void mouseUp();
};

} // namespace game
