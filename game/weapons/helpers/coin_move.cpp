#include "game/weapons/helpers/coin_move.h"

#include "engine/core/engine.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void coinMove::fields(FieldVisitor& v) {
    v("coinObj", coinObj);
    v("coinPoint", coinPoint);
}

void coinMove::start() {
    GameObject* point = engine().findWithTag(tags::coinPoint);
    coinPoint = point ? &point->transform() : nullptr;
    Random& r = engine().random();
    int x = r.range(0, 360);
    int y = r.range(0, 360);
    int z = r.range(0, 360);
    transform().setEulerAngles(transform().eulerAngles() + glm::vec3(x, y, z));
    coinObj = transform().find("coin");
    engine().destroy(&gameObject(), 1.5);
}

// The pose is read once and written once: turn toward the counter's point, then fly ahead.
void coinMove::fixedUpdate() {
    const float dt = float(deltaTime());
    if (dt != stepSeconds) {
        // The turn and the spin of one step only change with the step's length: their series
        // coefficients, sine and cosine are worked out once, not for every coin every step.
        stepSeconds = dt;
        turnStep = engine::SlerpAt(7.0f * dt);
        spinStep = quatFromEulerDegrees(glm::vec3(0, 1500.0f * dt, 0));
    }
    Transform& t = transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    if (Transform* point = coinPoint.get()) {
        glm::vec3 toPoint = point->position() - position;
        if (glm::dot(toPoint, toPoint) > 1e-12f) rotation = turnStep(rotation, lookRotation(toPoint));
    }
    position += ahead(rotation, 5.0f * dt);
    t.setPositionAndRotation(position, rotation);
    if (Transform* coin = coinObj.get()) coin->setLocalRotation(turnedAboutY(coin->localRotation(), spinStep));
}

} // namespace game
