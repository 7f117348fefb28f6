/*
 * Passes a drag on to the linked dummy as direction 1 or 2, and does nothing when no dummy is
 * linked.
 */
#include "game/showcase/button_rotation_script.h"

#include "game/showcase/dummy_script.h"

namespace game {

using namespace engine;

void ButtonRotationScript::fields(FieldVisitor& v) {
    v("button", button);
    v("dummy", dummy);
}

void ButtonRotationScript::onMouseDrag() {
    DummyScript* d = dummy.get();
    if (!d) return;
    if (button == 1) d->rotateDummy(1);
    if (button == 2) d->rotateDummy(2);
}

} // namespace game
