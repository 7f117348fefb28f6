// Destroy: deferred to the end of the frame, after a delay in game time, or at once.
#include "engine/core/engine.h"

#include "engine/core/log.h"

namespace engine {

void Engine::destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object->id(), time() + delay});
        return;
    }
    object->destroyPending_ = true;
    deferredDestroys_.push_back(object->id());
}

void Engine::destroy(Component* component, double delay) {
    if (!component) return;
    if (delay > 0)
        delayedDestroys_.push_back({component->id(), time() + delay});
    else
        deferredDestroys_.push_back(component->id());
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
    Ref<GameObject> ref(object);
    teardown(*object);
    if (!ref) return; // its own onDestroy already took it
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

void Engine::runDelayedDestroys() {
    for (auto& d : delayedDestroys_) {
        if (time() + kTimeEpsilon < d.due) continue;
        deferredDestroys_.push_back(d.target);
        d.due = -1;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
}

void Engine::runDeferredDestroys() {
    // Destroys may queue more destroys (onDestroy handlers); run until the queue is empty.
    for (size_t i = 0; i < deferredDestroys_.size(); ++i) {
        Object* o = ObjectRegistry::instance().get(deferredDestroys_[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            destroyImmediate(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            destroyImmediate(c);
    }
    deferredDestroys_.clear();
}

} // namespace engine
