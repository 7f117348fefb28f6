// destruction: a breakable object. It shows an intact look (its own renderer and the intact parts in
// `HidingObjs`) until a hard enough collision, a damage-carrying object that wears its health down, or
// a press on it (when `BreakByClick` allows it) breaks it: the intact look goes, the effect `FX` and
// the break sound play, and the pieces in `Chunks` are shown and thrown apart with force and spin.
// The local poses of its direct children are recorded at the first start, so that a pooled breakable
// projectile can be put back together and thrown again intact.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class destruction final : public engine::Component {
    ENGINE_COMPONENT(destruction)
public:
    template <class T> using Ref = engine::Ref<T>;

    std::vector<Ref<engine::GameObject>> Chunks;
    std::vector<Ref<engine::GameObject>> HidingObjs;
    int Health = 100;
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    float strength = 5; // a collision faster than this (relative speed) breaks the object
    bool BreakByClick = false;
    // Kept for the scenes that set them; nothing reads them.
    bool DestroyAftertime = true;
    float time = 15;
    Ref<engine::GameObject> FX;
    bool AutoDestroy = true;
    float AutoDestTime = 2;

    void fields(engine::FieldVisitor& v) override;

    void awake() override;
    // Public: the launchers run it at every launch of a breakable projectile, besides the engine's call.
    void start() override;
    void StoreTransformsOfChildObjects();
    // Puts the children that have a rigid body back at their recorded local pose, at rest.
    void RestoreTransofrmsOfChildObjects();
    void Crushing();

    void onCollisionEnter(const engine::Collision& collision) override;
    void onMouseDown() override;

private:
    // Recorded at the first start, into room made when the object was made.
    bool _childPosesRecorded = false;
    std::vector<glm::vec3> _childObjectsPosition;
    std::vector<glm::quat> _childObjectsRotation;
};

} // namespace game
