// Finding objects by tag, name, path suffix and type, in hierarchy order.
#include "engine/core/engine.h"

namespace engine {

// Visits parents before their children and the scene roots before the survivor roots. An object
// that is skipped takes its whole branch with it, so an active child below a skipped parent is not
// reached either.
void Engine::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    auto walk = [&](auto& self, GameObject& o) -> void {
        // Destroyed objects are out of play even for a search that includes the inactive ones.
        if ((!includeInactive && !o.activeInHierarchy_) || o.destroyPending_) return;
        fn(o);
        // By index, with the size read again each round: fn may append children or roots, which
        // could move the list's storage, and what it appends here is visited too.
        for (size_t i = 0; i < o.children_.size(); ++i)
            self(self, *o.children_[i]);
    };
    for (size_t i = 0; i < sceneRoots_.size(); ++i)
        walk(walk, *sceneRoots_[i]);
    for (size_t i = 0; i < survivorRoots_.size(); ++i)
        walk(walk, *survivorRoots_[i]);
}

// Has its own walk because forEachObject cannot stop early; this one unwinds at the first match.
GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto walk = [&](auto& self, GameObject& o) -> bool {
        if (!o.activeInHierarchy_) return false;
        if (*o.tag_ == tag) {
            found = &o;
            return true;
        }
        for (auto& ch : o.children_)
            if (self(self, *ch)) return true;
        return false;
    };
    for (auto& r : sceneRoots_)
        if (walk(walk, *r)) return found;
    for (auto& r : survivorRoots_)
        if (walk(walk, *r)) return found;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    forEachObject(
        [&](GameObject& o) {
            if (*o.tag_ == tag) out.push_back(&o);
        },
        false);
}

// Compares names from the last segment upwards through the parents. For "/A/B" the leading slash
// is dropped, then the object must be named B and its parent A; whatever stands above A is not
// looked at. An empty path matches nothing.
bool Engine::matchesPath(const GameObject& object, std::string_view pathSuffix) {
    if (!pathSuffix.empty() && pathSuffix.front() == '/') pathSuffix.remove_prefix(1);
    if (pathSuffix.empty()) return false;
    const GameObject* cur = &object;
    while (true) {
        size_t slash = pathSuffix.rfind('/');
        std::string_view last = slash == std::string_view::npos ? pathSuffix : pathSuffix.substr(slash + 1);
        // cur is null once the path has more segments than the object has ancestors.
        if (!cur || *cur->name_ != last) return false;
        if (slash == std::string_view::npos) return true;
        pathSuffix = pathSuffix.substr(0, slash);
        cur = cur->parent_;
    }
}

// The walk runs to its end even after a match; testing found first keeps the earliest one and
// spares the later comparisons.
GameObject* Engine::find(std::string_view pathSuffix, bool includeInactive) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && matchesPath(o, pathSuffix)) found = &o;
        },
        includeInactive);
    return found;
}

} // namespace engine
