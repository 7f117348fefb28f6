#include "game/weapons/helpers/velocity_limit.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

#include <cmath>

namespace game {

using namespace engine;

void VelocityLimit::fields(FieldVisitor& v) {
    v("_rigidbody", _rigidbody);
    v("_maxValue", _maxValue);
}

void VelocityLimit::start() {
    _maxValue = 10;
    _rigidbody = getComponent<Rigidbody>();
}

void VelocityLimit::LimitVelocity() {
    if (!_rigidbody) return;
    const glm::vec3 velocity = _rigidbody->velocity();
    const glm::vec3 limited(CorrectVelocity(velocity.x), CorrectVelocity(velocity.y),
                            CorrectVelocity(velocity.z));
    // Writing the velocity wakes the body: leave a part that needs no clamp alone so it can come to rest.
    if (limited != velocity) _rigidbody->setVelocity(limited);
}

float VelocityLimit::CorrectVelocity(float value) const {
    if (std::abs(value) >= _maxValue) return std::copysign(_maxValue, value);
    return value;
}

} // namespace game
