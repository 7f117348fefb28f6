/*
 * Switches an object between an intact and a broken state. Crushing hides the intact parts and
 * throws the chunks, and is reached from a collision or a press. For reuse,
 * RestoreTransofrmsOfChildObjects puts the children back and start shows the hidden parts and
 * refills the health. The poses are recorded once, by child index, so the order of the children
 * must stay the same between record and restore.
 */
#include "game/weapons/destruction.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/weapons/damage.h"

#include <glm/gtx/norm.hpp>

namespace game {

using namespace engine;

void destruction::fields(FieldVisitor& v) {
    v("Chunks", Chunks);
    v("HidingObjs", HidingObjs);
    v("Health", Health);
    v("ExplosionForce", ExplosionForce);
    v("ChunksRotation", ChunksRotation);
    v("strength", strength);
    v("BreakByClick", BreakByClick);
    v("DestroyAftertime", DestroyAftertime);
    v("time", time);
    v("FX", FX);
    v("AutoDestroy", AutoDestroy);
    v("AutoDestTime", AutoDestTime);
}

void destruction::awake() {
    // A pooled breakable projectile is made when its pool fills up and first flies much later: its
    // first launch records the poses without asking the heap.
    _childObjectsPosition.reserve(gameObject().childCount());
    _childObjectsRotation.reserve(gameObject().childCount());
}

void destruction::start() {
    // A new pitch at each start keeps repeated breaks from sounding alike.
    if (auto* sound = getComponent<AudioSource>()) sound->pitch = engine().random().range(0.7f, 1.1f);
    for (const auto& part : HidingObjs)
        if (part) part->setActive(true);
    // Overwrites whatever health was set through the fields, so each start begins at 100.
    Health = 100;
    StoreTransformsOfChildObjects();
}

void destruction::StoreTransformsOfChildObjects() {
    // Start runs at each launch; recording again after a break could save the scattered poses as
    // the intact ones.
    if (_childPosesRecorded) return;
    const GameObject& self = gameObject();
    _childObjectsPosition.reserve(self.childCount());
    _childObjectsRotation.reserve(self.childCount());
    for (const auto& child : self.children()) {
        _childObjectsPosition.push_back(child->transform().localPosition());
        _childObjectsRotation.push_back(child->transform().localRotation());
    }
    _childPosesRecorded = true;
}

void destruction::RestoreTransofrmsOfChildObjects() {
    if (!_childPosesRecorded) return;
    const GameObject& self = gameObject();
    // Children that joined after the record have no pose to go back to: they are left as they are.
    const size_t recorded = std::min(_childObjectsPosition.size(), _childObjectsRotation.size());
    // With 5 children and 3 recorded poses, children 0 to 2 are handled, 3 and 4 are left, and the
    // warning is logged.
    if (self.childCount() > recorded)
        log::warning("destruction: '" + self.name() + "' has " + std::to_string(self.childCount()) +
                     " children but " + std::to_string(recorded) +
                     " recorded poses; the children past them are left as they are");
    for (size_t i = 0; i < self.childCount() && i < recorded; ++i) {
        GameObject* child = self.child(i);
        auto* body = child->getComponent<Rigidbody>();
        // A child without a rigid body is skipped but still uses up its index, so the poses stay
        // matched to their children.
        if (!body) continue;
        child->transform().setLocalPosition(_childObjectsPosition[i]);
        child->transform().setLocalRotation(_childObjectsRotation[i]);
        // Without this the pieces would keep the speed and spin of the last break and drift apart
        // again.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

void destruction::onCollisionEnter(const Collision& collision) {
    if (const damage* hit = collision.gameObject ? collision.gameObject->getComponent<damage>() : nullptr) {
        // Contact speed plays no part here. With health 100 and a value of 40, hits leave 60, then
        // 20, then -20, and the third one breaks the object.
        Health -= hit->value;
        if (Health > 0) return;
    } else if (!(glm::length2(collision.relativeVelocity) > strength * strength)) {
        // Squares are compared, which avoids a square root. With `strength` 5 the squared speed
        // must be above 25, so a contact at exactly 5 does not break it.
        return;
    }
    Crushing();
}

void destruction::onMouseDown() {
    if (!BreakByClick) return;
    Crushing();
    // A press breaks the object only once; the flag has to be set again before another press
    // counts.
    BreakByClick = false;
}

void destruction::Crushing() {
    for (const auto& part : HidingObjs)
        if (part) part->setActive(false);
    if (FX) FX->setActive(true);
    if (auto* sound = getComponent<AudioSource>()) sound->play();
    if (auto* look = getComponent<MeshRenderer>()) look->setEnabled(false);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    auto* body = getComponent<Rigidbody>();
    // With no body of its own, the object uses one found among its children. Making it kinematic
    // stops forces from moving it on after the break.
    if (!body) body = gameObject().getComponentInChildren<Rigidbody>(true);
    if (body) body->isKinematic = true;

    Random& r = engine().random();
    for (const auto& chunk : Chunks) {
        if (!chunk) continue;
        // Shown before it is pushed; a chunk without a rigid body is only shown.
        chunk->setActive(true);
        auto* piece = chunk->getComponent<Rigidbody>();
        if (!piece) continue;
        // The push runs along each chunk's own negative z axis, so the directions in which the
        // pieces fly come from how the chunks are turned.
        piece->addRelativeForce({0.0f, 0.0f, -ExplosionForce}, ForceMode::Force);
        // Two separate draws give each piece its own spin about z and x. With `ChunksRotation` 20,
        // each torque lies between -100 and 100.
        const float a = r.range(-5.0f, 5.0f);
        const float b = r.range(-5.0f, 5.0f);
        piece->addRelativeTorque({0.0f, 0.0f, -ChunksRotation * a}, ForceMode::Force);
        piece->addRelativeTorque({-ChunksRotation * b, 0.0f, 0.0f}, ForceMode::Force);
    }
}

} // namespace game
