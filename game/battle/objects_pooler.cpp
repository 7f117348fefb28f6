#include "game/battle/objects_pooler.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/pooled_kinds.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {
const glm::vec3 kOrigin{0.0f};
const glm::quat kNoRotation{1, 0, 0, 0};
} // namespace

void ObjectsPooler::fields(FieldVisitor& v) {
    v("ProjectilePool", ProjectilePool);
    v("AutoFireProjectilePools", AutoFireProjectilePools);
    v("AutoFireObjectsPooling", AutoFireObjectsPooling);
    v("_activeAutoFirePool", _activeAutoFirePool);
    v("_returningItems", _returningItems);
    v("_projectileToPool", _projectileToPool);
    v("_autoFireProjectileToPool", _autoFireProjectileToPool);
    v("PoolCount", PoolCount);
    v("_lastUsedItemIndex", _lastUsedItemIndex);
}

const ObjectsPooler::Pool* ObjectsPooler::activeAutoFirePool() const {
    if (_activeAutoFirePool < 0 || size_t(_activeAutoFirePool) >= AutoFireProjectilePools.size())
        return nullptr;
    return &AutoFireProjectilePools[size_t(_activeAutoFirePool)];
}

GameObject* ObjectsPooler::GetObjectToPool(Ref<GameObject> weapon) {
    GameObject* w = weapon.get();
    if (!w) return nullptr;
    for (pooled_kinds::FiringLookup lookup : pooled_kinds::firingWeapons())
        if (std::optional<GameObject*> projectile = lookup(*w, *this)) return *projectile;
    return nullptr;
}

void ObjectsPooler::StartPoolStandart(Ref<GameObject> weapon) {
    StartPool(GetObjectToPool(weapon), false);
}

void ObjectsPooler::StartPoolAutoFire(Ref<GameObject> weapon) {
    StartPool(GetObjectToPool(weapon), true);
}

void ObjectsPooler::StartPool(Ref<GameObject> projectileTemplate, bool autoFire) {
    if (!projectileTemplate) return;
    if (autoFire) {
        SetCorrectPool(projectileTemplate);
        _autoFireProjectileToPool = projectileTemplate;
        InitializePool(true);
    }
    // Auto-fire runs too: their projectile becomes the standard one, so a held weapon of another
    // projectile loses its copies in flight and fires the new ones from then on.
    if (!_projectileToPool || _projectileToPool != projectileTemplate) {
        _projectileToPool = projectileTemplate;
        ClearPool(nullptr, false);
        InitializePool(false);
    }
}

int ObjectsPooler::GetPoolIndex(Ref<GameObject> projectileTemplate) const {
    for (size_t k = 0; k < AutoFireObjectsPooling.size(); ++k)
        if (AutoFireObjectsPooling[k] == projectileTemplate) return int(k);
    return -1;
}

void ObjectsPooler::SetCorrectPool(Ref<GameObject> projectileTemplate) {
    int k = GetPoolIndex(projectileTemplate);
    if (k == -1) {
        // A new pool takes the list of one that was cleared, with the room that pool had grown to.
        if (_emptiedPools.empty()) {
            AutoFireProjectilePools.emplace_back();
        } else {
            AutoFireProjectilePools.push_back(std::move(_emptiedPools.back()));
            _emptiedPools.pop_back();
        }
        AutoFireObjectsPooling.push_back(projectileTemplate);
        k = int(AutoFireProjectilePools.size()) - 1;
    }
    // A second run with the same projectile adds its copies to the pool the first one made.
    _activeAutoFirePool = k;
}

void ObjectsPooler::InitializePool(bool autoFire) {
    // The list gets room for twice this fill with it: a pool that runs dry in a busy battle grows by
    // one copy at a time, and its list then asks the heap for nothing until it has doubled.
    Pool* pool =
        autoFire ? (_activeAutoFirePool >= 0 && size_t(_activeAutoFirePool) < AutoFireProjectilePools.size()
                        ? &AutoFireProjectilePools[size_t(_activeAutoFirePool)]
                        : nullptr)
                 : &ProjectilePool;
    if (pool && PoolCount > 0) pool->reserve(pool->size() + 2 * size_t(PoolCount));
    for (int i = 0; i < PoolCount; ++i) {
        if (autoFire) {
            // After its pool was cleared there is none to fill: copies made now would belong nowhere.
            if (_activeAutoFirePool < 0 || size_t(_activeAutoFirePool) >= AutoFireProjectilePools.size())
                return;
            AddNewPooledItem(AutoFireProjectilePools[size_t(_activeAutoFirePool)], _autoFireProjectileToPool,
                             true);
        } else {
            AddNewPooledItem(ProjectilePool, _projectileToPool, false);
        }
    }
}

GameObject* ObjectsPooler::AddNewPooledItem(Pool& pool, Ref<GameObject> projectileTemplate, bool autoFire) {
    GameObject* original = autoFire ? projectileTemplate.get() : _projectileToPool.get();
    if (!original) return nullptr; // the template was unloaded: nothing to copy
    GameObject* copy = engine().instantiate(*original, kOrigin, kNoRotation);
    copy->setActive(false);
    pool.emplace_back(copy);
    return copy;
}

void ObjectsPooler::ClearPool(Ref<GameObject> weapon, bool autoFire) {
    if (autoFire) {
        // Also hands the weapon this pool again.
        int k = GetPoolIndex(GetObjectToPool(weapon));
        // Two runs of one projectile share a pool, and the first to end clears it: the second then
        // finds none, and there is nothing left to clear.
        if (k == -1) return;
        _activeAutoFirePool = k;
        Pool& cleared = AutoFireProjectilePools[size_t(k)];
        for (const auto& copy : cleared)
            if (copy) engine().destroy(copy.get());
        cleared.clear();
        _emptiedPools.push_back(std::move(cleared));
        AutoFireProjectilePools.erase(AutoFireProjectilePools.begin() + k);
        AutoFireObjectsPooling.erase(AutoFireObjectsPooling.begin() + k);
        _activeAutoFirePool = -1;
        return;
    }
    for (const auto& copy : ProjectilePool)
        if (copy) engine().destroy(copy.get());
    ProjectilePool.clear(); // keeps its room for the next template's copies
}

GameObject* ObjectsPooler::GetPooledProjectile(Ref<GameObject> projectileTemplate, bool autoFire) {
    if (autoFire) {
        // A weapon whose run has already been cleared gets nothing rather than a pool of the wrong kind.
        int k = GetPoolIndex(projectileTemplate);
        if (k == -1) return nullptr;
        return GetRandomItemFromPool(AutoFireProjectilePools[size_t(k)], true, projectileTemplate);
    }
    // Nothing has been pooled yet (or PoolCount is 0): the caller gets none and must cope.
    if (ProjectilePool.empty()) return nullptr;
    // Serves copies of whatever the standard template is, whichever template was asked for.
    return GetRandomItemFromPool(ProjectilePool, false, projectileTemplate);
}

bool ObjectsPooler::isAvailable(const GameObject* copy) {
    if (!copy || copy->activeSelf() || copy->isDestroyPending()) return false;
    glm::vec3 p = copy->transform().position();
    return glm::dot(p, p) < 1e-10f;
}

GameObject* ObjectsPooler::GetRandomItemFromPool(Pool& pool, bool autoFire,
                                                 Ref<GameObject> projectileTemplate) {
    auto first =
        std::find_if(pool.begin(), pool.end(), [](const Ref<GameObject>& c) { return isAvailable(c.get()); });
    if (first == pool.end())
        return autoFire ? AddNewPooledItem(pool, projectileTemplate, true)
                        : AddNewPooledItem(pool, _projectileToPool, false);
    _lastUsedItemIndex = 0;
    return first->get();
}

bool ObjectsPooler::isReturning(const Ref<GameObject>& copy) const {
    return std::find(_returningItems.begin(), _returningItems.end(), copy) != _returningItems.end();
}

void ObjectsPooler::ReturnPooledProjectile(Ref<GameObject> copy, float seconds) {
    GameObject* c = copy.get();
    if (!c || !c->activeSelf()) return;
    // The launch return is pending; only a hit (0 s) may bring the copy back sooner.
    if (seconds != 0 && isReturning(copy)) return;
    _returningItems.push_back(copy);
    // Runs on the pool, not on the copy, so that it lives on while the copy is inactive.
    startRoutine(ReturnToPool(copy, seconds));
}

Routine ObjectsPooler::ReturnToPool(Ref<GameObject> copy, float seconds) {
    co_await waitSeconds(seconds);
    // A copy destroyed by ClearPool is skipped; one already reset by an earlier return is inactive.
    GameObject* c = copy.get();
    if (c && !c->isDestroyPending() && c->activeSelf() && isReturning(copy)) resetCopy(*c);
    auto entry = std::find(_returningItems.begin(), _returningItems.end(), copy);
    if (entry != _returningItems.end()) _returningItems.erase(entry);
}

void ObjectsPooler::resetCopy(GameObject& copy) {
    for (pooled_kinds::ResetHook reset : pooled_kinds::resetsBeforeParking())
        reset(copy);
    if (auto* body = copy.getComponent<Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->useGravity = false;
    }
    if (auto* collider = copy.getComponent<Collider>()) collider->setEnabled(true);
    copy.transform().setPositionAndRotation(kOrigin, kNoRotation);
    for (pooled_kinds::ResetHook reset : pooled_kinds::resetsAfterParking())
        reset(copy);
    copy.setActive(false);
}

} // namespace game
