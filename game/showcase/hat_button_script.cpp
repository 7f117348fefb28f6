/*
 * Turns a mouse press into calls on the dummy, chosen by `tipoBoton`; the hat and pose state stays
 * in the dummy, so several buttons can drive the same one.
 */
#include "game/showcase/hat_button_script.h"

#include "game/showcase/dummy_script.h"

namespace game {

using namespace engine;

void HatButtonScript::fields(FieldVisitor& v) {
    v("tipoBoton", tipoBoton);
    v("dummy", dummy);
}

void HatButtonScript::onMouseDown() {
    DummyScript* d = dummy.get();
    if (!d) return;
    switch (tipoBoton) {
    case 1:
        d->previewsHat();
        d->randomPose();
        break;
    case 2:
        d->nextHat();
        d->randomPose();
        break;
    case 3:
        // The hat number is kept, so the next step carries on from the same hat.
        d->switchHat(1);
        break;
    case 4:
        d->switchHat(2);
        break;
    case 5:
        d->switchHat(3);
        break;
    case 6:
        d->cambiarPose();
        break;
    default:
        break;
    }
}

} // namespace game
