// autoFireCD: on every weapon template that can auto-fire. On a copy placed on an auto-fire spot the
// battle manager fills it in and starts waitAutoCD: the spot is taken for autoCD seconds, then freed,
// the copy's auto-fire pool is cleared with every projectile of it, and the copy goes.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectsPooler;

class autoFireCD final : public engine::Component {
    ENGINE_COMPONENT(autoFireCD)
public:
    float autoCD = 0;
    engine::Ref<engine::GameObject> autoFirePoint;
    engine::Ref<ObjectsPooler> Pooler;
    engine::Ref<engine::GameObject> ObjectToPool;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    engine::Routine waitAutoCD();
    void begin(); // starts waitAutoCD, for bindings
};

} // namespace game
