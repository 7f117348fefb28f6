#include "game/battle/pooled_kinds.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/arrow.h"
#include "game/weapons/atk_tank.h"
#include "game/weapons/atk_tank_gun.h"
#include "game/weapons/bow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/destruction.h"
#include "game/weapons/effects/arcane_projectile_script.h"
#include "game/weapons/effects/facet_projectile_script.h"
#include "game/weapons/gun.h"
#include "game/weapons/knife.h"
#include "game/weapons/prop.h"

#include <vector>

namespace game::pooled_kinds {

using engine::GameObject;

namespace {

// A weapon that fires its `bullet` template from the pool it keeps in `Pooler`.
template <class Weapon> std::optional<GameObject*> firesBullets(GameObject& weapon, ObjectsPooler& pool) {
    auto* w = weapon.getComponent<Weapon>();
    if (!w) return std::nullopt;
    w->Pooler = &pool;
    return w->bullet.get();
}

// A weapon whose template is itself the pooled projectile.
template <class Weapon> std::optional<GameObject*> pooledItself(GameObject& weapon, ObjectsPooler&) {
    if (!weapon.getComponent<Weapon>()) return std::nullopt;
    return &weapon;
}

// A weapon that is handed the pool on its template, so that the copy placed from it carries it.
template <class Weapon> bool takesPoolOnTemplate(GameObject& weapon, ObjectsPooler& pool) {
    auto* w = weapon.getComponent<Weapon>();
    if (!w) return false;
    w->Pooler = &pool;
    return true;
}

template <class Projectile> void clearsHit(GameObject& copy) {
    if (auto* p = copy.getComponent<Projectile>()) p->hitDO = false;
}

// A projectile that sticks in what it hits: it is parented there and its body turned kinematic.
template <class Projectile> void unsticks(GameObject& copy) {
    auto* p = copy.getComponent<Projectile>();
    if (!p) return;
    p->hitDO = false;
    copy.setParent(nullptr);
    if (auto* body = copy.getComponent<engine::Rigidbody>()) body->isKinematic = false;
}

// The effects a projectile script spawns under the copy belong to one flight only.
template <class Script> void dropsEffects(GameObject& copy) {
    if (!copy.getComponent<Script>()) return;
    for (const auto& child : copy.children())
        copy.engine().destroy(child.get());
}

// A destructible projectile keeps its chunks as children; they are shown again when it breaks.
template <class Breakable> void hidesChunks(GameObject& copy) {
    if (!copy.getComponent<Breakable>()) return;
    for (const auto& child : copy.children())
        child->setActive(false);
}

} // namespace

// The kinds not written yet join at the places marked "to come", which keep the order in which the
// pool consults them.

std::vector<FiringLookup>& firingTable() {
    static std::vector<FiringLookup> kinds = {
        firesBullets<gun>,
        firesBullets<prop>,
        firesBullets<bow>,
        pooledItself<knife>,
        firesBullets<atkTank>,
    };
    return kinds;
}

std::vector<SelfPooledWeapon>& selfPooledTable() {
    static std::vector<SelfPooledWeapon> kinds = {
        {[](const GameObject& w) { return w.getComponent<knife>() != nullptr; },
         [](GameObject& copy) { copy.getComponent<knife>()->start(); }},
    };
    return kinds;
}

std::vector<PoolOnTemplate>& poolOnTemplateTable() {
    static std::vector<PoolOnTemplate> kinds = {
        takesPoolOnTemplate<atkTankGun>,
    };
    return kinds;
}

std::span<const FiringLookup> firingWeapons() {
    return firingTable();
}
std::span<const SelfPooledWeapon> selfPooledWeapons() {
    return selfPooledTable();
}
std::span<const PoolOnTemplate> poolOnTemplateWeapons() {
    return poolOnTemplateTable();
}

const SelfPooledWeapon* selfPooledKindOf(const GameObject& weapon) {
    for (const SelfPooledWeapon& kind : selfPooledTable())
        if (kind.carries(weapon)) return &kind;
    return nullptr;
}

bool handPoolToTemplate(GameObject& weapon, ObjectsPooler& pool) {
    for (PoolOnTemplate kind : poolOnTemplateTable())
        if (kind(weapon, pool)) return true;
    return false;
}

// Run-time kinds go last, so the built-in order stays as it is; a token removes the last one added
// of its list (tokens end in reverse order, as scopes do).
Registration addFiringWeapon(FiringLookup kind) {
    firingTable().push_back(kind);
    return Registration([] { firingTable().pop_back(); });
}

Registration addSelfPooledWeapon(SelfPooledWeapon kind) {
    selfPooledTable().push_back(kind);
    return Registration([] { selfPooledTable().pop_back(); });
}

Registration addPoolOnTemplateWeapon(PoolOnTemplate kind) {
    poolOnTemplateTable().push_back(kind);
    return Registration([] { poolOnTemplateTable().pop_back(); });
}

std::span<const ResetHook> resetsBeforeParking() {
    static const std::vector<ResetHook> hooks = {
        clearsHit<bullet>,
        unsticks<arrow>,
        clearsHit<bullet_fire>,
        clearsHit<bullet_light>,
        unsticks<knife>,
    };
    return hooks;
}

std::span<const ResetHook> resetsAfterParking() {
    static const std::vector<ResetHook> hooks = {
        dropsEffects<ArcaneProjectileScript>, dropsEffects<FacetProjectileScript>,
        hidesChunks<destruction>,
    };
    return hooks;
}

} // namespace game::pooled_kinds
