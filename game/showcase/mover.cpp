/*
 * Key presses start routines that share one stepping loop, slide, and differ only in its sign.
 * Slides keep no common state but the prop's position.
 */
#include "game/showcase/mover.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace game {

using namespace engine;

namespace {
// At 1 unit a step a full slide covers 20 units; its duration depends on the frame rate.
constexpr int kSteps = 20;
}

void mover::fields(FieldVisitor& v) {
    v("tran", tran);
}

void mover::bindMethods(MethodTable& t) {
    t.bind("derecha", &mover::derecha);
    t.bind("izquierda", &mover::izquierda);
}

void mover::start() {
    tran = &transform();
}

void mover::update() {
    const Input* input = engine().service<Input>();
    if (!input) return;
    // These names must match the ones given in bindMethods.
    if (input->getKeyDown("a")) startRoutine("izquierda");
    if (input->getKeyDown("d")) startRoutine("derecha");
}

Routine mover::derecha() {
    return slide(1.0f);
}

Routine mover::izquierda() {
    return slide(-1.0f);
}

Routine mover::slide(float step) {
    // tran is tested at each step because the prop may be gone after the wait for the next frame.
    for (int i = 0; i < kSteps && tran; ++i) {
        // Read afresh each step: a slide running beside this one has moved the prop meanwhile.
        const glm::vec3 p = tran->position();
        tran->setPosition({p.x + step, p.y, p.z});
        co_await nextFrame();
    }
}

} // namespace game
