// Where objects live: creating them in the scene, below a parent or in the template store, moving
// them between the lists of roots, and keeping survivors across scene loads.
#include "engine/core/engine.h"

#include "engine/core/log.h"

namespace engine {

// Ownership goes to the parent's child list or to a list of roots; the caller gets a plain pointer
// that owns nothing. The home comes from the parent, so a child made below a template is a
// template too and stays out of batches.
GameObject* Engine::createObject(std::string name, GameObject* parent) {
    ObjectHome home = parent ? parent->home() : ObjectHome::Scene;
    auto object = std::make_unique<GameObject>(*this, std::move(name), home);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->activeInHierarchy_ = parent->activeInHierarchy_ && raw->activeSelf_;
        // A child made below an object awaiting destruction joins it out of play.
        if (parent->destroyPending_) takeOutOfPlay(*raw);
    } else {
        raw->activeInHierarchy_ = home != ObjectHome::Template;
        adoptRoot(std::move(object));
    }
    if (batchDepth_ > 0 && home != ObjectHome::Template) batchObjects_.push_back(raw);
    return raw;
}

GameObject* Engine::createTemplateRoot(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), ObjectHome::Template);
    GameObject* raw = object.get();
    raw->activeInHierarchy_ = false; // templates never run
    templateRoots_.push_back(std::move(object));
    return raw;
}

void Engine::adoptRoot(std::unique_ptr<GameObject> object) {
    switch (object->home_) {
    case ObjectHome::Scene:
        sceneRoots_.push_back(std::move(object));
        break;
    case ObjectHome::Survivor:
        survivorRoots_.push_back(std::move(object));
        break;
    case ObjectHome::Template:
        templateRoots_.push_back(std::move(object));
        break;
    }
}

// Hands ownership to the caller: dropping the result deletes the object. home_ is left as it was,
// so adoptRoot can put the object in the matching list of roots. Null means the object was not in
// the list its parent_ and home_ point to.
std::unique_ptr<GameObject> Engine::detach(GameObject* object) {
    auto& list = object->parent_                         ? object->parent_->children_
                 : object->home_ == ObjectHome::Scene    ? sceneRoots_
                 : object->home_ == ObjectHome::Survivor ? survivorRoots_
                                                         : templateRoots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == object) {
            // Moved out first, as erasing a filled unique_ptr would delete the object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            object->parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->parent_ || object->home_ != ObjectHome::Scene) {
        if (object && object->parent_) log::warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    // Detached before home_ changes: detach picks the list by home_ and would otherwise search the
    // survivors and find nothing.
    std::unique_ptr<GameObject> owned = detach(object);
    auto setHome = [](auto& self, GameObject& o) -> void {
        o.home_ = ObjectHome::Survivor;
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    setHome(setHome, *owned);
    survivorRoots_.push_back(std::move(owned));
}

} // namespace engine
