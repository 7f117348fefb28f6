// instantiate: the deep copy of a template hierarchy and the remapping of the references inside it.
#include "engine/core/engine.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {
namespace {

// Packs an id into one sortable number, the index in the high half: index 2, generation 5 gives
// 0x200000005. A reused index with another generation is a different key.
uint64_t key(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

// Rewrites references that point inside a copied hierarchy to the copy.
class RemapVisitor final : public SkippingFieldVisitor {
public:
    using SkippingFieldVisitor::visit;
    explicit RemapVisitor(const std::vector<std::pair<uint64_t, ObjectId>>& map) : map_(map) {}
    // The map must be sorted by key for this search. A Ref whose id is not in it points outside
    // the copied hierarchy and stays as it is.
    void visit(const char*, RefBase& ref) override {
        uint64_t k = key(ref.id());
        auto it = std::lower_bound(map_.begin(), map_.end(), k,
                                   [](const auto& e, uint64_t v) { return e.first < v; });
        if (it != map_.end() && it->first == k) ref.setId(it->second);
    }

private:
    // Held by reference, so the map must outlive the visitor.
    const std::vector<std::pair<uint64_t, ObjectId>>& map_;
};

#if ENGINE_COPY_CHECK
// The Refs each copied component's copy constructor made (see CopiedRefs in ref.h), by component.
struct CopyCheck {
    std::vector<RefBase*> refs;
    struct Made {
        const Component* copy;
        // Where this component's Refs begin in refs; they run up to the next entry's firstRef, or
        // to the end for the last. With firstRef 0 and then 3, the first component made Refs 0 to
        // 2.
        size_t firstRef;
    };
    std::vector<Made> made;
};
CopyCheck g_copyCheck;

// After the remapping, a copied Ref that still names an object of the source hierarchy was never
// visited: its class left it out of fields().
void reportStrayRefs(const std::vector<std::pair<uint64_t, ObjectId>>& map) {
    const CopyCheck& check = g_copyCheck;
    for (size_t m = 0; m < check.made.size(); ++m) {
        const size_t end = m + 1 < check.made.size() ? check.made[m + 1].firstRef : check.refs.size();
        for (size_t i = check.made[m].firstRef; i < end; ++i) {
            const RefBase* ref = check.refs[i];
            if (!ref) continue;
            const uint64_t k = key(ref->id());
            auto it = std::lower_bound(map.begin(), map.end(), k,
                                       [](const auto& e, uint64_t v) { return e.first < v; });
            // A remapped Ref holds the id of a copy, which is no key of the map, so only an id of
            // the source hierarchy gets past this test.
            if (it == map.end() || it->first != k) continue;
            const Component& copy = *check.made[m].copy;
            // May come back null, as for a retired id; both casts then give null and the place is
            // reported as "?".
            Object* target = ObjectRegistry::instance().get(ref->id());
            const auto* targetObject = dynamic_cast<const GameObject*>(target);
            const auto* targetComponent = dynamic_cast<const Component*>(target);
            std::string where = targetObject      ? targetObject->path()
                                : targetComponent ? std::string(targetComponent->typeName()) + " on " +
                                                        targetComponent->gameObject().path()
                                                  : std::string("?");
            log::warning(std::string("instantiate: ") + copy.typeName() + " on '" + copy.gameObject().path() +
                         "' holds a Ref its fields() does not declare; the copy still points into the "
                         "original, at '" +
                         where + "'");
        }
    }
}
#endif

} // namespace

// Copies depth first and appends a pair of source id and copy id for each object and component.
// The Refs in the copies still name the source when this returns, and nothing has been woken. The
// caller takes ownership of the result and links it to a parent.
GameObject* Engine::cloneTree(const GameObject& src, IdMap& map, ObjectHome home) {
    auto* copy = new GameObject(*this, src, home);
    copy->activeSelf_ = src.activeSelf_;
    copy->components_.reserve(src.components_.size());
    copy->children_.reserve(src.children_.size());
    map.emplace_back(key(src.id()), copy->id());
    // The copy already has its own Transform, so the loop below skips the source's; its id and its
    // local pose are carried over by hand here.
    map.emplace_back(key(src.transform_->id()), copy->transform_->id());
    copy->transform_->localPosition_ = src.transform_->localPosition_;
    copy->transform_->localRotation_ = src.transform_->localRotation_;
    copy->transform_->localScale_ = src.transform_->localScale_;
    for (const auto& c : src.components_) {
        if (c.get() == src.transform_) continue;
#if ENGINE_COPY_CHECK
        // Read before clone(), which appends this component's Refs to the list.
        const size_t firstRef = g_copyCheck.refs.size();
#endif
        Component* k = c->clone();
#if ENGINE_COPY_CHECK
        g_copyCheck.made.push_back({k, firstRef});
#endif
        k->owner_ = copy;
        map.emplace_back(key(c->id()), k->id());
        copy->components_.emplace_back(k);
    }
    for (const auto& ch : src.children_) {
        GameObject* kid = cloneTree(*ch, map, home);
        kid->parent_ = copy;
        copy->children_.emplace_back(kid);
    }
    return copy;
}

// Works in a fixed order: copy the whole tree, remap its references, attach it, settle its active
// state, and only then wake it. The returned pointer does not own; the parent or the root list
// does.
GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    // The scratch map is free again once the references are remapped, before anything wakes (and
    // may instantiate in turn).
    IdMap& map = cloneMap_;
    map.clear();
    ObjectHome home = parent ? parent->home() : ObjectHome::Scene;
#if ENGINE_COPY_CHECK
    g_copyCheck.refs.clear();
    g_copyCheck.made.clear();
    CopiedRefs::recording = &g_copyCheck.refs;
#endif
    std::unique_ptr<GameObject> copy(cloneTree(original, map, home));
#if ENGINE_COPY_CHECK
    CopiedRefs::recording = nullptr;
#endif
    // cloneTree appends in copying order, while the lookups are binary searches by key.
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    RemapVisitor remap(map);
    // Runs only after the whole tree is copied, since a component may refer to an object that was
    // copied later than itself.
    auto remapAll = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components_)
            c->fields(remap);
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    remapAll(remapAll, *copy);
#if ENGINE_COPY_CHECK
    reportStrayRefs(map);
#endif

    // Stays valid when the unique_ptr is moved into its new owner below.
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        adoptRoot(std::move(copy));
    }
    raw->updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : home != ObjectHome::Template, nullptr);
    // The parent's subtree was marked before this copy joined it, so the copy has to be taken out
    // of play itself. That leaves it inactive, and the wake below is passed over.
    if (parent && parent->destroyPending_) takeOutOfPlay(*raw);
    if (raw->activeInHierarchy_ && batchDepth_ == 0) wakeTree(*raw);
    return raw;
}

GameObject* Engine::instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    // Place the copy before it wakes, so that awake and onEnable see their real pose.
    beginBatch();
    GameObject* copy = instantiate(original, parent);
    copy->transform_->setPosition(position);
    copy->transform_->setRotation(rotation);
    // Listed so that endBatch wakes it. If an outer batch is still open, endBatch only lowers the
    // depth and the copy is returned unwoken, to wake when the outermost batch ends.
    batchObjects_.push_back(copy);
    endBatch();
    return copy;
}

} // namespace engine
