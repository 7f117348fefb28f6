// Destroy: out of play at once, released at the end of the frame (or after a delay in game time, or
// at once with destroyImmediate). The rule itself is written in ref.h.
#include "engine/core/engine.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

namespace {

// The heap's order: the later due (the later asked of two due together) sinks.
constexpr auto fallsDueLater = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
};

} // namespace

void Engine::scheduleDestroy(ObjectId target, double delay) {
    delayedDestroys_.push_back({target, time() + delay, delayedDestroysAsked_++});
    std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), fallsDueLater);
    // What falls due at once comes out of this schedule, so the due list never needs more room than
    // the schedule has: it grows along with it, here, rather than in a later frame in which more
    // destroys fall due together than ever before.
    if (dueDestroys_.capacity() < delayedDestroys_.capacity())
        dueDestroys_.reserve(delayedDestroys_.capacity());
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0) {
        scheduleDestroy(object->id(), delay);
        return;
    }
    takeOutOfPlay(*object);
    deferredDestroys_.push_back(object->id());
}

void Engine::destroy(Component* component, double delay) {
    if (!component || component->destroyPending_) return;
    if (component == component->owner_->transform_) {
        log::warning("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        scheduleDestroy(component->id(), delay);
        return;
    }
    // Of an object already out of play: it goes with its object.
    if (component->owner_->destroyPending_) return;
    takeOutOfPlay(*component);
    deferredDestroys_.push_back(component->id());
}

// Marks the whole subtree first, so that whatever the onDisable calls below do (activate it again,
// add to it, destroy it a second time) finds it already out of play.
void Engine::takeOutOfPlay(GameObject& top) {
    const size_t base = leavingPlay_.size();
    auto collect = [&](auto& self, GameObject& o) -> void {
        o.destroyPending_ = true;
        leavingPlay_.emplace_back(&o);
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    collect(collect, top);
    const size_t end = leavingPlay_.size();
    for (size_t i = base; i < end; ++i)
        // Also when a deactivation under way has already marked it inactive (an onDisable above it
        // destroying it): its components may still be on the frame.
        if (GameObject* o = leavingPlay_[i].get(); o && !o->isTemplate()) sleep(*o);
    auto& registry = ObjectRegistry::instance();
    for (size_t i = base; i < end; ++i)
        if (GameObject* o = leavingPlay_[i].get()) {
            o->activeInHierarchy_ = false;
            for (auto& c : o->components_) {
                c->destroyPending_ = true;
                registry.retire(c->id());
            }
            registry.retire(o->id());
        }
    leavingPlay_.resize(base);
}

void Engine::takeOutOfPlay(Component& component) {
    component.destroyPending_ = true;
    component.enabled_ = false;
    Ref<Component> alive(&component);
    disableComponent(component);
    if (!alive) return; // its onDisable released it
    stopAllRoutines(component);
    ObjectRegistry::instance().retire(component.id());
}

void Engine::teardown(GameObject& object) {
    if (object.activeInHierarchy_ && !object.isTemplate()) sleep(object);
    for (auto& ch : object.children_)
        teardown(*ch);
    for (auto& c : object.components_) {
        stopAllRoutines(*c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
}

void Engine::destroyImmediate(GameObject* object) {
    if (!object) return;
    // By id, retired or not: an object that is out of play may be released early too.
    const ObjectId id = object->id();
    teardown(*object);
    if (ObjectRegistry::instance().getIncludingRetired(id) != object) return; // its own onDestroy took it
    std::unique_ptr<GameObject> owned = detach(object);
    owned.reset();
}

void Engine::destroyImmediate(Component* component) {
    if (!component) return;
    GameObject& o = component->gameObject();
    if (component == o.transform_) {
        log::warning("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    disableComponent(*component);
    stopAllRoutines(*component);
    if (component->awoken_) {
        component->awoken_ = false;
        component->onDestroy();
    }
    auto& list = o.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            list.erase(it);
            break;
        }
}

// The destroys that fell due run in the order they were asked for; one that a destroy's onDisable
// asks for and that is due at once runs after them, in the same call.
void Engine::runDelayedDestroys() {
    const double now = time() + kTimeEpsilon;
    while (!delayedDestroys_.empty() && delayedDestroys_.front().due <= now) {
        dueDestroys_.clear();
        while (!delayedDestroys_.empty() && delayedDestroys_.front().due <= now) {
            std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), fallsDueLater);
            dueDestroys_.push_back(delayedDestroys_.back());
            delayedDestroys_.pop_back();
        }
        std::sort(dueDestroys_.begin(), dueDestroys_.end(),
                  [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.order < b.order; });
        for (size_t i = 0; i < dueDestroys_.size(); ++i) {
            Object* o = ObjectRegistry::instance().get(dueDestroys_[i].target);
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroy(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroy(c);
        }
    }
}

void Engine::runDeferredDestroys() {
    // Destroys may queue more destroys (onDestroy handlers); run until the queue is empty. The
    // entries are out of play, so they are reached by id including the retired ones; one that was
    // released early (a scene load, destroyImmediate of an ancestor) is found no more.
    for (size_t i = 0; i < deferredDestroys_.size(); ++i) {
        Object* o = ObjectRegistry::instance().getIncludingRetired(deferredDestroys_[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            destroyImmediate(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            destroyImmediate(c);
    }
    deferredDestroys_.clear();
}

} // namespace engine
