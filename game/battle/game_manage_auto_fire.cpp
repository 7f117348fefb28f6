// The battle manager's auto-fire: a copy of a gun-category weapon placed on the first free spot, where
// it fires by itself from a pool of its own until its run is over.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/battle/auto_fire_cd.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bow.h"
#include "game/weapons/gun.h"
#include "game/weapons/prop.h"

namespace game {

using namespace engine;

namespace {

// A spot is free while its object is active: a run deactivates it for as long as it lasts.
bool isFree(const Ref<Transform>& spot) {
    return spot && spot->gameObject().activeInHierarchy();
}

} // namespace

bool gameManage::IsAutoFirePointAvailable() const {
    for (const auto& spot : autoFirePoint)
        if (isFree(spot)) return true;
    return false;
}

void gameManage::btnAutoFire(int num) {
    openDO = false;
    Transform* spot = nullptr;
    for (const auto& s : autoFirePoint)
        if (isFree(s)) {
            spot = s.get();
            break;
        }
    if (!spot || autoFireRunStart(num)) return;
    GameObject* weapon = num >= 0 && size_t(num) < atkObj.size() ? atkObj[size_t(num)].get() : nullptr;
    // Only gun-category weapons get here, and each of their templates carries the run's timer; one
    // without it would fire on its spot for ever.
    if (!weapon || !weapon->getComponent<game::autoFireCD>()) {
        log::warning("weapon " + std::to_string(num) + " cannot auto-fire: it has no autoFireCD");
        return;
    }

    GameObject* copy = engine().instantiate(*weapon, spot->position(), glm::quat(1, 0, 0, 0));
    if (auto* g = copy->getComponent<gun>()) g->AutoFire = true;
    if (auto* p = copy->getComponent<prop>()) p->AutoFire = true;
    if (auto* b = copy->getComponent<bow>()) b->AutoFire = true;

    auto* pool = getComponent<ObjectsPooler>();
    if (pool) pool->StartPoolAutoFire(copy);

    auto* run = copy->getComponent<game::autoFireCD>();
    run->Pooler = pool;
    run->ObjectToPool = copy;
    run->autoCD = autoFireCD;
    run->autoFirePoint = &spot->gameObject();
    run->startRoutine(run->waitAutoCD());
    std::erase_if(_autoFireRuns, [](const AutoFireRun& r) { return !r.copy; });
    _autoFireRuns.push_back({num, copy, time()});
    openDO = IsAutoFirePointAvailable();
}

std::optional<double> gameManage::autoFireRunStart(int num) const {
    for (const AutoFireRun& r : _autoFireRuns)
        if (r.weapon == num && r.copy) return r.startedAt;
    return std::nullopt;
}

} // namespace game
