/*
 * Swaps the cap worn on this object and steers an optional camera between targets. start clears
 * the placed cap and wears entry 0; after that the on-screen buttons advance two separate indices.
 * InstantiateCap acts on the cap index at once, while fixedUpdate reads the camera index on each
 * physics step.
 */
#include "game/showcase/change_cap.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"

#include <algorithm>

namespace game {

using namespace engine;

void ChangeCap::fields(FieldVisitor& v) {
    v("referenceCap", referenceCap);
    v("currentCapIndex", currentCapIndex);
    v("currentCap", currentCap);
    v("caps", caps);
    v("followCamera", followCamera);
    v("cameraTargets", cameraTargets);
    v("currentCameraTarget", currentCameraTarget);
}

void ChangeCap::bindMethods(MethodTable& t) {
    t.bind("InstantiateCap", &ChangeCap::InstantiateCap);
    t.bind("ChangeCurrentCap", &ChangeCap::ChangeCurrentCap);
}

void ChangeCap::start() {
    if (referenceCap) engine().destroy(referenceCap.get());
    currentCapIndex = 0;
    InstantiateCap(0);
}

void ChangeCap::InstantiateCap(int index) {
    if (index < 0 || size_t(index) >= caps.size()) return;
    // An entry whose template is gone counts as missing too.
    GameObject* cap = caps[size_t(index)].get();
    // Returning before the destroy below keeps the old cap on when the entry is empty.
    if (!cap) return;
    if (currentCap) engine().destroy(currentCap.get());
    GameObject* copy = engine().instantiate(*cap, &gameObject());
    // Zeroing the local pose seats the copy exactly on this object, whatever pose its template
    // had.
    copy->transform().setLocalPosition(glm::vec3(0.0f));
    copy->transform().setLocalEulerAngles(glm::vec3(0.0f));
    currentCap = copy;
}

void ChangeCap::ChangeCurrentCap() {
    ++currentCapIndex;
    // With three caps, index 2 steps to 3 and wraps to 0.
    if (size_t(currentCapIndex) == caps.size()) currentCapIndex = 0;
    InstantiateCap(currentCapIndex);
}

void ChangeCap::ChangeCameraTarget() {
    if (cameraTargets.empty()) return;
    // From -1 the first press gives 0, which leaves the camera alone; the second gives 1 and
    // starts the glide.
    ++currentCameraTarget;
    if (size_t(currentCameraTarget) >= cameraTargets.size()) currentCameraTarget = 0;
}

void ChangeCap::onGUI() {
    if (gui::button(engine(), {10, 20, 150, 24}, "Change cap")) ChangeCurrentCap();
    if (!cameraTargets.empty() && gui::button(engine(), {10, 50, 150, 24}, "Change camera"))
        ChangeCameraTarget();
}

void ChangeCap::fixedUpdate() {
    if (!followCamera || currentCameraTarget < 1 || size_t(currentCameraTarget) >= cameraTargets.size())
        return;
    Transform* target = cameraTargets[size_t(currentCameraTarget)].get();
    if (!target) return;
    Transform& camera = followCamera->transform();
    // A step of 0.02 s covers 0.05 of the remaining distance, so the glide slows as it nears. The
    // cap at 1 keeps steps over 0.4 s from overshooting.
    float blend = std::min(1.0f, kFollowRate * float(deltaTime()));
    camera.setPosition(glm::mix(camera.position(), target->position(), blend));
    // Aimed after the move, so that the view direction fits the new position.
    camera.lookAt(transform().position());
}

} // namespace game
