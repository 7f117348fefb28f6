/*
 * Runs a shake through two flags and two timed routines: cameraJumpDO holds for the whole shake,
 * jumpDO tells whether the next jolt is due. camera_jump opens the shake and waitJumpLength closes
 * it; in between, update jolts the camera and waitJumpCD makes the next jolt due.
 */
#include "game/weapons/helpers/camera_jump.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/store/prefs_store.h"
#include "game/core/prefs_keys.h"

namespace game {

using namespace engine;

void cameraJump::fields(FieldVisitor& v) {
    v("jumpCD", jumpCD);
    v("jumpDO", jumpDO);
    v("jumpLength", jumpLength);
    v("cameraJumpDO", cameraJumpDO);
    v("positionTemp", positionTemp);
    v("strength", strength);
    v("_reducedMotion", _reducedMotion);
}

void cameraJump::bindMethods(MethodTable& t) {
    t.bind("camera_jump", &cameraJump::camera_jump);
}

void cameraJump::start() {
    _reducedMotion = engine().prefs().getInt(prefs_keys::ReducedMotion, 0) == 1;
}

void cameraJump::camera_jump() {
    if (_reducedMotion.get()) return;
    cameraJumpDO = true;
    positionTemp = transform().localPosition();
    startRoutine(waitJumpLength());
}

void cameraJump::update() {
    if (!cameraJumpDO || !jumpDO) return;
    Random& r = engine().random();
    const float a = r.range(-strength, strength);
    const float b = r.range(-strength, strength);
    // Offsets are added to the rest position, not the current one, so they do not pile up: with
    // `strength` 0.1, x stays within 0.1 of rest.
    transform().setLocalPosition({positionTemp.x + a, positionTemp.y + b, positionTemp.z});
    jumpDO = false;
    startRoutine(waitJumpCD());
}

Routine cameraJump::waitJumpCD() {
    co_await waitSeconds(jumpCD);
    jumpDO = true;
}

Routine cameraJump::waitJumpLength() {
    co_await waitSeconds(jumpLength);
    cameraJumpDO = false;
    transform().setLocalPosition(positionTemp);
}

} // namespace game
