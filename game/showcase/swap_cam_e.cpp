#include "game/showcase/swap_cam_e.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/gui.h"

namespace game {

using namespace engine;

void SwapCamE::fields(FieldVisitor& v) {
    v("LookObjects", LookObjects);
    v("CamNum", CamNum);
    v("MaxCam", MaxCam);
    v("x", x);
    v("y", y);
    v("b", b);
    v("c", c);
    v("target", target);
    v("damping", damping);
    v("smooth", smooth);
    v("Getswap", Getswap);
}

void SwapCamE::start() {
    MaxCam = int(LookObjects.size()) - 1;
    // Physics must never turn the camera: only this component does.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->freezeRotation = true;
}

void SwapCamE::lateUpdate() {
    if (Getswap)
        // A number the scene set past the list, or a list left empty, looks at nothing.
        target = CamNum >= 0 && CamNum < int(LookObjects.size()) ? LookObjects[size_t(CamNum)] : nullptr;
    if (!target) return;

    const glm::vec3 toTarget = target->position() - transform().position();
    if (glm::dot(toTarget, toTarget) < 1e-12f) return; // standing on it: no direction to look in
    if (smooth) {
        const glm::quat wanted = lookRotation(toTarget, {0, 1, 0});
        transform().setRotation(slerp(transform().rotation(), wanted, float(deltaTime()) * damping));
    } else {
        transform().lookAt(target->position());
    }
}

void SwapCamE::onGUI() {
    if (!gui::button(engine(), buttonRect(), "Next Prop")) return;
    // At or past the last target (a number the scene set too high), back to the first.
    CamNum = CamNum >= MaxCam ? 0 : CamNum + 1;
}

Rect SwapCamE::buttonRect() const {
    return {float(x * 10), float(y * 70), float(b * 50), float(c * 30)};
}

} // namespace game
