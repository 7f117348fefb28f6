/*
 * Brings a pooled projectile to the muzzle and, as a separate step, scatters its heading. The
 * scatter is added to the rotation the projectile already has, so spreadShot() must follow
 * takePooledShot(), whose placement overwrites the rotation.
 */
#include "game/weapons/launch/pooled_shot.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/battle/objects_pooler.h"

namespace game {

using namespace engine;

GameObject* takePooledShot(const Transform& muzzle, GameObject* fxFire, ObjectsPooler* pooler,
                           GameObject* projectile, bool autoFire) {
    Engine& e = muzzle.gameObject().engine();
    // Played before the pool is asked, so the effect shows even when no shot comes of it.
    if (fxFire) e.instantiate(*fxFire, muzzle.position(), muzzle.rotation());

    GameObject* shot = pooler && projectile ? pooler->GetPooledProjectile(projectile, autoFire) : nullptr;
    if (!shot) return nullptr;
    // Placed before it is activated, so whatever activation sets off finds it at the muzzle.
    shot->transform().setPositionAndRotation(muzzle.position(), muzzle.rotation());
    shot->setActive(true);
    return shot;
}

void spreadShot(GameObject& projectile, float piancha) {
    Random& r = projectile.engine().random();
    float x = r.range(-piancha, piancha);
    float y = r.range(-piancha, piancha);
    float z = r.range(-piancha, piancha);
    Transform& t = projectile.transform();
    t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(x, y, z));
}

} // namespace game
