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

void coinMove::fixedUpdate() {
    float dt = float(deltaTime());
    if (coinPoint) {
        glm::vec3 toPoint = coinPoint->position() - transform().position();
        if (glm::dot(toPoint, toPoint) > 1e-12f)
            transform().setRotation(slerp(transform().rotation(), lookRotation(toPoint), 7.0f * dt));
    }
    transform().translate(glm::vec3(0, 0, 5.0f * dt), Space::Self);
    if (coinObj) coinObj->rotate(glm::vec3(0, 1500.0f * dt, 0), Space::Self);
}

} // namespace game
