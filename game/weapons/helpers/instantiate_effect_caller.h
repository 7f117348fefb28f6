// instantiateEffectCaller: plays a timed chain of effects, each spawned at its own moment of the
// chain's period and at its own locator, and starts the chain over every `timeLimit` seconds. Effects
// made of several parts that follow one another (a flash, then a ring, then embers) carry it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/recycling_allocator.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct chainEffect {
    engine::RuntimeState<bool> isPlayed; // spawned in the current period; never part of a template
    float activateTimer = 0;
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::Transform> effectLocator;
};

class instantiateEffectCaller final : public engine::Component {
    ENGINE_COMPONENT(instantiateEffectCaller)
public:
    bool fired = false;
    float timeLimit = 0;
    // Copied with every effect that carries it: recycled memory, not the heap's.
    engine::RecycledVector<chainEffect> chainEffectList;

    void fields(engine::FieldVisitor& v) override;
    void update() override;
    void CheckTimer();
    void ResetTimers();

private:
    engine::RuntimeState<float> timer;
};

} // namespace game
