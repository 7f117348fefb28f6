/*
 * Keeps the nodes of the scene tree: each owns its components and children, while its parent and
 * engine are plain pointers. Activity is worked out downwards: an object is active in the
 * hierarchy when its own flag is set, its parent is active and no destroy is pending. setActive
 * and setParent recompute that and have the engine wake or put to sleep what changed. For
 * templates and during a batch only the flags change at that point. The engine holds the lists of
 * roots, so reparenting goes through its detach and adoptRoot.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

namespace {
const std::shared_ptr<const std::string>& untagged() {
    static const auto tag = std::make_shared<const std::string>("Untagged");
    return tag;
}
} // namespace

// The transform is the first component: components_ owns it and transform_ only points at it. The
// object starts inactive in the hierarchy until whoever places it in the tree sets the flag.
GameObject::GameObject(Engine& engine, std::string name, ObjectHome home)
    : engine_(&engine), name_(std::make_shared<const std::string>(std::move(name))), tag_(untagged()),
      home_(home) {
    transform_ = new Transform();
    transform_->owner_ = this;
    components_.emplace_back(transform_);
}

// Only the name and tag carry over. Components, children and activeSelf_ are left to whoever makes
// the copy.
GameObject::GameObject(Engine& engine, const GameObject& original, ObjectHome home)
    : engine_(&engine), name_(original.name_), tag_(original.tag_), home_(home) {
    transform_ = new Transform();
    transform_->owner_ = this;
    components_.emplace_back(transform_);
}

GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

void GameObject::attach(Component* c) {
    c->owner_ = this;
    components_.emplace_back(c);
    if (destroyPending_) { // joins its object out of play
        // The component never wakes, but it is still owned here and freed with the object.
        c->destroyPending_ = true;
        c->enabled_ = false;
        ObjectRegistry::instance().retire(c->id());
        return;
    }
    if (isTemplate()) return;
    if (engine_->batchDepth_ > 0)
        engine_->batchObjects_.push_back(this); // wakes when the batch ends
    else if (activeInHierarchy_)
        engine_->wake(*this);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (children_.empty()) {
        // The common case (a pooled projectile going out or coming back): no lists to build.
        bool now = parentActive && activeSelf_ && !destroyPending_;
        // Under an inactive parent only activeSelf_ has changed, so there is nothing to wake or
        // put to sleep.
        if (now == activeInHierarchy_) return;
        activeInHierarchy_ = now;
        if (isTemplate() || engine_->batchDepth_ > 0) return;
        if (now)
            engine_->wake(*this);
        else
            engine_->sleep(*this);
        return;
    }
    applyActivation(parentActive);
}

// The objects whose active-in-hierarchy flag changed go on the engine's shared list (above any
// entries of an outer call that is still running), so that toggling a hierarchy allocates nothing.
void GameObject::applyActivation(bool parentActive) {
    auto& changes = engine_->activationChanges_;
    const size_t base = changes.size();
    // The flags of the whole subtree are settled before the first wake or sleep, so code run by
    // those sees the finished state.
    updateActiveInHierarchy(parentActive, &changes);
    const size_t end = changes.size();
    if (!isTemplate() && engine_->batchDepth_ == 0) {
        // Indexes, not iterators: a nested call may grow the list. With base 0 and end 3 it starts
        // at 3 and cuts back to 3, leaving these entries in place. The handles read null for an
        // object destroyed meanwhile.
        for (size_t i = base; i < end; ++i)
            if (!changes[i].second)
                if (GameObject* o = changes[i].first.get()) engine_->sleep(*o);
        // An earlier wake or sleep may have switched this one off again, hence the second look at
        // its flag.
        for (size_t i = base; i < end; ++i)
            if (changes[i].second)
                if (GameObject* o = changes[i].first.get(); o && o->activeInHierarchy_) engine_->wake(*o);
    }
    changes.resize(base);
}

void GameObject::updateActiveInHierarchy(bool parentActive,
                                         std::vector<std::pair<Ref<GameObject>, bool>>* changes) {
    bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (changes) changes->emplace_back(Ref<GameObject>(this), now);
    }
    for (auto& ch : children_)
        ch->updateActiveInHierarchy(now, changes);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Also catches newParent == this. A cycle would leave the objects owning one another and
    // root() climbing for ever.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            log::warning("setParent: '" + *name_ + "' cannot become a child of its own descendant");
            return;
        }
    // Read before detaching, while the old parent still counts.
    glm::vec3 worldPos = transform_->position();
    glm::quat worldRot = transform_->rotation();
    glm::vec3 worldScale = transform_->lossyScale();

    std::unique_ptr<GameObject> self = engine_->detach(this);
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        parent_ = newParent;
        // The subtree takes the new parent's home, which later decides its list of roots and
        // whether it may wake.
        if (home_ != newParent->home_) {
            auto setHome = [&](auto& rec, GameObject& o) -> void {
                o.home_ = newParent->home_;
                for (auto& ch : o.children_)
                    rec(rec, *ch);
            };
            setHome(setHome, *this);
        }
    } else {
        parent_ = nullptr;
        engine_->adoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 below a parent scaled by 4 gives a local scale of 0.5.
        transform_->setLocalScale(worldScale / parentScale);
    }
    // Runs after the home is set, since applyActivation wakes nothing in a template.
    applyActivation(newParent ? newParent->activeInHierarchy_ : true);
    if (newParent && newParent->destroyPending_ && !destroyPending_) engine_->takeOutOfPlay(*this);
    // Out of play and moved away from the destroyed object it went with: it is released on its own.
    else if (destroyPending_)
        engine_->deferredDestroys_.push_back(id());
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_                         ? parent_->children_
                       : home_ == ObjectHome::Scene    ? engine_->sceneRoots_
                       : home_ == ObjectHome::Survivor ? engine_->survivorRoots_
                                                       : engine_->templateRoots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// Walks down one name at a time: "Dummy/Head" finds Dummy, then Head below it. The first sibling
// of a name is taken with no going back, so a Head under a second Dummy isn't found. An empty path
// gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (*ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + *name_ : *name_;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

bool GameObject::sendMessage(std::string_view method, const Variant& arg, bool requireReceiver) {
    bool received = false;
    // The receivers are gathered first, as a receiver may add or remove components. A few fit in
    // place, so that a message asks the heap for nothing; more go to a list.
    constexpr size_t kInPlace = 8;
    Ref<Component> inPlace[kInPlace];
    size_t count = 0;
    std::vector<Ref<Component>> more;
    for (auto& c : components_) {
        const MethodTable* t = c->methods();
        if (!t || !t->has(method)) continue;
        if (count < kInPlace)
            inPlace[count++] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
    }
    // A handle reads null when an earlier receiver destroyed this component.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = inPlace[i].get()) received |= c->call(method, arg);
    for (auto& r : more)
        if (Component* c = r.get()) received |= c->call(method, arg);
    if (!received && requireReceiver)
        log::warning("SendMessage " + std::string(method) + " has no receiver on '" + *name_ + "'");
    return received;
}

} // namespace engine
