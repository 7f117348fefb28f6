#include "game/showcase/girar.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace game {

using namespace engine;

void girar::fields(FieldVisitor& v) {
    v("tran", tran);
    v("velocidad", velocidad);
}

void girar::bindMethods(MethodTable& t) {
    t.bind("vuelta", &girar::vuelta);
}

void girar::start() {
    tran = &transform();
}

void girar::update() {
    const Input* input = engine().service<Input>();
    if (!input || !tran) return;
    if (input->getKey("q")) tran->rotateAround({0, 0, 1}, velocidad, Space::Self);
    if (input->getKey("e")) tran->rotateAround({0, 0, 1}, -velocidad, Space::Self);
    if (input->getKeyDown("z")) startRoutine("vuelta");
}

Routine girar::vuelta() {
    // 361 steps, not 360: the counter is checked after it has been raised, so a press of "z" leaves
    // the prop a degree past where it started.
    float i = 0;
    while (tran) {
        tran->rotateAround({0, 1, 0}, 1.0f, Space::Self);
        co_await nextFrame();
        i += 1;
        if (i > 360) break;
    }
}

} // namespace game
