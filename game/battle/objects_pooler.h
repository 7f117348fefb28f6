// ObjectsPooler: the projectile pool of the battle scene. Weapons take inactive copies of their
// projectile template from it and hand them back after a delay, so that firing creates and destroys
// nothing. It keeps one standard pool (the projectile of the weapon placed last) and one pool per
// projectile template of a running auto-fire weapon, hands each weapon its `Pooler` reference and
// resets returned copies so that they can fly again.
//
// A copy is available while it is inactive and parked at the world origin: new copies are made there
// and returned ones are parked there, so a copy deactivated anywhere else is never handed out.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ObjectsPooler final : public engine::Component {
    ENGINE_COMPONENT(ObjectsPooler)
public:
    template <class T> using Ref = engine::Ref<T>;
    using Pool = std::vector<Ref<engine::GameObject>>;

    // Copies of the standard template, in creation order.
    Pool ProjectilePool;
    // Entry k holds copies of entry k of AutoFireObjectsPooling; the two always change together.
    std::vector<Pool> AutoFireProjectilePools;
    std::vector<Ref<engine::GameObject>> AutoFireObjectsPooling;
    int PoolCount = 10;

    void fields(engine::FieldVisitor& v) override;

    engine::GameObject* GetProjectileToPool() const { return _projectileToPool.get(); }
    // The projectile template `weapon` fires, or none; also writes this pool into the weapon's `Pooler`.
    engine::GameObject* GetObjectToPool(Ref<engine::GameObject> weapon);
    void StartPoolStandart(Ref<engine::GameObject> weapon);
    void StartPoolAutoFire(Ref<engine::GameObject> weapon);
    void StartPool(Ref<engine::GameObject> projectileTemplate, bool autoFire);
    // Position of the template's auto-fire pool, -1 when it has none.
    int GetPoolIndex(Ref<engine::GameObject> projectileTemplate) const;
    void SetCorrectPool(Ref<engine::GameObject> projectileTemplate);
    void InitializePool(bool autoFire);
    engine::GameObject* AddNewPooledItem(Pool& pool, Ref<engine::GameObject> projectileTemplate,
                                         bool autoFire);
    // `weapon` names the auto-fire pool to clear; the standard pool ignores it.
    void ClearPool(Ref<engine::GameObject> weapon, bool autoFire);
    // An available copy (still inactive, at the origin), or none. The caller places and activates it
    // and schedules its return at once.
    engine::GameObject* GetPooledProjectile(Ref<engine::GameObject> projectileTemplate, bool autoFire);
    engine::GameObject* GetRandomItemFromPool(Pool& pool, bool autoFire,
                                              Ref<engine::GameObject> projectileTemplate);
    // Schedules the copy's return after `seconds` of game time. A copy that is not in flight is
    // ignored; while a return is pending only a 0 s request (a hit) schedules another.
    void ReturnPooledProjectile(Ref<engine::GameObject> copy, float seconds);
    engine::Routine ReturnToPool(Ref<engine::GameObject> copy, float seconds);

    // Copies with a pending return, one entry per pending routine.
    const std::vector<Ref<engine::GameObject>>& returningItems() const { return _returningItems; }
    // The auto-fire pool last prepared, or none once it has been cleared.
    const Pool* activeAutoFirePool() const;

private:
    static bool isAvailable(const engine::GameObject* copy);
    bool isReturning(const Ref<engine::GameObject>& copy) const;
    void resetCopy(engine::GameObject& copy);

    // A position in AutoFireProjectilePools rather than the list itself: the lists move whenever a
    // pool is added or removed. -1 once the pool it named has been cleared.
    int _activeAutoFirePool = -1;
    std::vector<Ref<engine::GameObject>> _returningItems;
    // The lists of cleared auto-fire pools, empty and kept for their room: a new pool takes one.
    std::vector<Pool> _emptiedPools;
    Ref<engine::GameObject> _projectileToPool;
    Ref<engine::GameObject> _autoFireProjectileToPool;
    // The hand-out rule always takes the first available copy, so this stays 0.
    int _lastUsedItemIndex = 0;
};

} // namespace game
