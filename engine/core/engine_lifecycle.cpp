// Waking and sleeping: awake, onEnable, start and onDisable in their order, the batches of a scene
// build, and the phase lists the frame loop walks.
#include "engine/core/engine.h"

namespace engine {

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    // Objects made in the batch, in the order they came; a batch inside a wake starts its own list.
    std::vector<GameObject*> made;
    made.swap(batchObjects_);
    for (GameObject* o : made)
        if (o) wakeTree(*o);
    made.clear();
    if (batchObjects_.empty()) batchObjects_.swap(made); // keep the capacity for the next batch
}

// Wakes an object and its active descendants, parents first. The order is kept on a shared stack
// (wakes may instantiate and wake in turn, above this call's entries), so a copy allocates nothing.
void Engine::wakeTree(GameObject& top) {
    size_t base = wakeOrder_.size();
    auto collect = [&](auto& self, GameObject& o) -> void {
        if (!o.activeInHierarchy_ || o.isTemplate()) return;
        wakeOrder_.emplace_back(&o);
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    collect(collect, top);
    size_t end = wakeOrder_.size();
    for (size_t i = base; i < end; ++i)
        if (GameObject* o = wakeOrder_[i].get(); o && o->activeInHierarchy_) wake(*o);
    wakeOrder_.resize(base);
}

void Engine::wake(GameObject& object) {
    // By index: awake may add components to this object (they are woken as they come, and seen
    // again here harmlessly) or remove some.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component* c = object.components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            Ref<Component> alive(c);
            c->awake();
            if (!alive) continue;
        }
        if (i < object.components_.size() && object.components_[i].get() == c && c->enabled_ &&
            object.activeInHierarchy_)
            enableComponent(*c);
    }
}

void Engine::sleep(GameObject& object) {
    for (auto& c : object.components_) {
        disableComponent(*c);
        stopAllRoutines(*c);
    }
}

void Engine::enableComponent(Component& c) {
    if (c.enabledMark_) return;
    c.enabledMark_ = true;
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStarts_.push_back(c.id());
    }
    registerPhases(c);
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledMark_) return;
    c.enabledMark_ = false;
    c.startPending_ = false; // a component disabled before its start gets it when enabled again
    unregisterPhases(c);
    c.onDisable();
}

void Engine::registerPhases(Component& c) {
    uint32_t mask = c.phases();
    for (int p = 0; p < PhaseCount; ++p)
        if (mask & (1u << p)) {
            c.phaseSlots_->at[p] = int32_t(phaseLists_[p].size());
            phaseLists_[p].push_back(&c);
        }
}

void Engine::unregisterPhases(Component& c) {
    for (int p = 0; p < PhaseCount; ++p)
        if (c.phaseSlots_->at[p] >= 0) {
            phaseLists_[p][size_t(c.phaseSlots_->at[p])] = nullptr;
            c.phaseSlots_->at[p] = -1;
        }
}

void Engine::flushStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        auto* c = static_cast<Component*>(ObjectRegistry::instance().get(pendingStarts_[i]));
        if (!c || !c->startPending_ || c->started_) continue;
        c->startPending_ = false;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStarts_.clear();
}

void Engine::runPhase(int phase) {
    flushStarts();
    auto& list = phaseLists_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->startPending_) { // enabled during this pass: start first
            flushStarts();
            if (list[i] != c) continue;
        }
        switch (phase) {
        case 0:
            c->fixedUpdate();
            break;
        case 1:
            c->update();
            break;
        case 2:
            c->lateUpdate();
            break;
        case 3:
            c->onGUI();
            break;
        }
    }
    // Compact, keeping order.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
            c->phaseSlots_->at[phase] = int32_t(w);
            list[w++] = c;
        }
    list.resize(w);
}

} // namespace engine
