// A node of the scene tree: name, tag, active flag, a Transform, components and ordered children.
// It lives in the current scene, among the survivors of scene loads, or in the template store
// (outside every scene, never started).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/recycling_allocator.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class ObjectHome { Scene, Survivor, Template };

class GameObject;
using ComponentList = RecycledVector<std::unique_ptr<Component>>;
using ObjectList = RecycledVector<std::unique_ptr<GameObject>>;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name, ObjectHome home);
    // A copy shares its original's name and tag.
    GameObject(Engine& engine, const GameObject& original, ObjectHome home);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    // Names and tags are shared, immutable strings: a copy of a template shares its originals.
    const std::string& name() const { return *name_; }
    void setName(std::string name) { name_ = std::make_shared<const std::string>(std::move(name)); }
    const std::string& tag() const { return *tag_; }
    void setTag(std::string tag) { tag_ = std::make_shared<const std::string>(std::move(tag)); }
    bool compareTag(std::string_view tag) const { return *tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    ObjectHome home() const { return home_; }
    bool isTemplate() const { return home_ == ObjectHome::Template; }
    // Destroyed, or below a destroyed object: out of play (inactive, handles read as none) until it
    // is released at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

    Transform& transform() const { return *transform_; }

    // Components. addComponent wakes the component at once when the object is active in a scene.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        T* c = new T(std::forward<Args>(args)...);
        attach(c);
        return c;
    }
    // Destroyed components are skipped: they are out of play until the end of the frame.
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const ComponentList& components() const { return components_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    const ObjectList& children() const { return children_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    size_t siblingIndex() const;
    GameObject* findChild(std::string_view path) const; // name or "a/b/c" below this object
    std::string path() const;                           // "Dummy/Head"
    GameObject* root();

    // Calls `method` on every component of this object that binds it; false when none did.
    bool sendMessage(std::string_view method, const Variant& arg = {}, bool requireReceiver = false);

private:
    friend class Engine;
    friend class Component;
    void attach(Component* c);
    void updateActiveInHierarchy(bool parentActive, std::vector<std::pair<Ref<GameObject>, bool>>* changes);
    void applyActivation(bool parentActive);

    Engine* engine_;
    std::shared_ptr<const std::string> name_;
    std::shared_ptr<const std::string> tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    ObjectHome home_;
    Transform* transform_ = nullptr;
    ComponentList components_;
    GameObject* parent_ = nullptr;
    ObjectList children_;
};

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if ((includeInactive || ch->activeSelf_) && !ch->destroyPending_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& o) -> void {
        if ((!includeInactive && !o.activeSelf_) || o.destroyPending_) return;
        for (T* t : o.getComponents<T>())
            out.push_back(t);
        for (const auto& ch : o.children_)
            self(self, *ch);
    };
    walk(walk, *this);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
inline Transform& Component::transform() const {
    return owner_->transform();
}
inline Engine& Component::engine() const {
    return owner_->engine();
}

} // namespace engine
