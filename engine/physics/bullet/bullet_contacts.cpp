// Contacts: new touching pairs gathered from Bullet's manifolds after a step, and the collision and
// trigger callbacks they raise on both sides.
#include "engine/physics/bullet/bullet_world_impl.h"

namespace engine {

using namespace bullet;

// Reduces manifold points to one entry per collider pair and manifold, then compares those pairs
// with previousPairs to find the ones that began touching. The indices left in `fresh` point into
// `touches`, so dispatchContacts has to use them before the next call clears both.
void BulletPhysicsWorld::Impl::collectContacts(float dt) {
    touches.clear();
    currentPairs.clear();
    fresh.clear();
    int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Fast movers swept into a contact this step are touching even before the points close.
        bool swept = o0->getCcdSquareMotionThreshold() > 0 || o1->getCcdSquareMotionThreshold() > 0;
        // A compound body can bring points of several collider pairs into one manifold, so entries
        // are matched by key, but only among those this manifold added.
        size_t first = touches.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            int a = colliderAt(o0, pt.m_index0);
            int b = colliderAt(o1, pt.m_index1);
            if (a < 0 || b < 0 || a == b) continue;
            const ColliderRec& ca = colliders[size_t(a)];
            const ColliderRec& cb = colliders[size_t(b)];
            if (!ca.enabled || !cb.enabled) continue;
            bool trigger = ca.trigger || cb.trigger;
            // A trigger pair needs a body on at least one side, in its compound or followed by the
            // trigger.
            if (trigger && !hasBody(a) && !hasBody(b)) continue;
            uint64_t ka = packId(ca.id), kb = packId(cb.id);
            // Only the keys are ordered, so a pair has the same key whichever side Bullet puts
            // first. The indices a and b keep the manifold's order, which onA, onB and normalOnB
            // depend on.
            if (ka > kb) std::swap(ka, kb);
            TouchEntry* e = nullptr;
            for (size_t i = first; i < touches.size(); ++i)
                if (touches[i].keyA == ka && touches[i].keyB == kb) e = &touches[i];
            if (!e) {
                e = &touches.emplace_back();
                e->keyA = ka;
                e->keyB = kb;
                e->a = a;
                e->b = b;
                e->trigger = trigger;
            }
            float d = pt.getDistance();
            bool touching = d <= kContactOffset;
            if (!touching && swept) {
                glm::vec3 va = pointVelocity(a, toGlm(pt.getPositionWorldOnA()));
                glm::vec3 vb = pointVelocity(b, toGlm(pt.getPositionWorldOnB()));
                // The normal points from B towards A, so a positive value means the sides
                // approach. With dt 0.02 and a closing speed of 50, a gap of 0.8 counts as
                // touching, since the step covers 1.0.
                float closing = -glm::dot(va - vb, toGlm(pt.m_normalWorldOnB));
                touching = closing > 0 && d <= closing * dt + kContactOffset;
            }
            e->touching |= touching;
            // Points beyond the limit still count towards `touching` above; only their details are
            // dropped.
            if (e->count < Collision::kMaxContacts) {
                int c = e->count++;
                e->onA[c] = pt.getPositionWorldOnA();
                e->onB[c] = pt.getPositionWorldOnB();
                e->normalOnB[c] = pt.m_normalWorldOnB;
                e->distance[c] = d;
            }
        }
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        TouchEntry& e = touches[i];
        std::pair<uint64_t, uint64_t> key{e.keyA, e.keyB};
        bool was = std::binary_search(previousPairs.begin(), previousPairs.end(), key);
        // A known pair stays known while it has usable points, even if its gap grows past the
        // contact offset, so a body jittering at that distance raises no second enter.
        if (was || e.touching) currentPairs.push_back(key);
        if (!was && e.touching) fresh.push_back(int(i));
    }
    // The binary search of the next step needs sorted pairs, and several manifolds can yield the
    // same pair.
    std::sort(currentPairs.begin(), currentPairs.end());
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end()), currentPairs.end());
    std::swap(previousPairs, currentPairs);
}

// The pre-step velocity of a collider's body at a world point (zero for static colliders).
glm::vec3 BulletPhysicsWorld::Impl::pointVelocity(int ci, const glm::vec3& point) const {
    const ColliderRec& c = colliders[size_t(ci)];
    int bi = c.body >= 0 ? c.body : c.follow;
    if (bi < 0) return glm::vec3(0.0f);
    const BodyRec& b = bodies[size_t(bi)];
    // Linear velocity plus spin times arm: a spin of (0, 0, 2) at a point (3, 0, 0) from the
    // centre of mass adds (0, 6, 0).
    return b.preVelocity + glm::cross(b.preSpin, point - b.preCom);
}

// A null `collision` selects onTriggerEnter. The loop goes by index and fetches the object anew
// each round, because a callback may destroy or deactivate it or change its component list.
void BulletPhysicsWorld::Impl::deliver(GameObject& target, const Collision* collision, Collider* trigger) {
    ObjectId id = target.id();
    ObjectId triggerId = trigger ? trigger->id() : ObjectId{};
    auto& registry = ObjectRegistry::instance();
    for (size_t i = 0;; ++i) {
        auto* object = static_cast<GameObject*>(registry.get(id));
        if (!object || !object->activeInHierarchy() || i >= object->components().size()) return;
        Component* comp = object->components()[i].get();
        if (!comp->enabled()) continue;
        if (collision) {
            comp->onCollisionEnter(*collision);
        } else {
            auto* other = static_cast<Collider*>(registry.get(triggerId));
            if (!other) return;
            comp->onTriggerEnter(*other);
        }
    }
}

// Tells one side of a pair (the collider's object and, if different, its body's object). Any
// callback may destroy either side, so everything is looked up again by id after each delivery.
void BulletPhysicsWorld::Impl::tellSide(ObjectId selfId, ObjectId otherId, const Collision* collision) {
    auto& registry = ObjectRegistry::instance();
    auto* self = static_cast<Collider*>(registry.get(selfId));
    auto* other = static_cast<Collider*>(registry.get(otherId));
    if (!self || !other) return;
    Rigidbody* rb = bodyOfCollider(*self);
    // Left empty when collider and body share an object, which would otherwise be told twice. The
    // id is taken before the first delivery, as `rb` may not outlive it.
    ObjectId bodyObject = rb && &rb->gameObject() != &self->gameObject() ? rb->gameObject().id() : ObjectId{};
    deliver(self->gameObject(), collision, other);
    if (!bodyObject) return;
    auto* target = static_cast<GameObject*>(registry.get(bodyObject));
    other = static_cast<Collider*>(registry.get(otherId));
    if (target && other) deliver(*target, collision, other);
}

void BulletPhysicsWorld::Impl::fillCollision(Collision& out, int self, int other, const TouchEntry& e,
                                             bool selfIsA) {
    Collider* oc = colliders[size_t(other)].collider;
    out.collider = oc;
    out.gameObject = &oc->gameObject();
    out.transform = &oc->transform();
    out.rigidbody = bodyOfCollider(*oc);
    out.contactCount = e.count;
    glm::vec3 sum(0.0f);
    for (int k = 0; k < e.count; ++k) {
        ContactPoint& cp = out.contacts[k];
        glm::vec3 onSelf = toGlm(selfIsA ? e.onA[k] : e.onB[k]);
        glm::vec3 onOther = toGlm(selfIsA ? e.onB[k] : e.onA[k]);
        glm::vec3 n = toGlm(e.normalOnB[k]);
        cp.point = onOther;
        // Either way the normal points from the other collider towards this one.
        cp.normal = selfIsA ? n : -n;
        cp.separation = e.distance[k];
        cp.thisCollider = colliders[size_t(self)].collider;
        cp.otherCollider = oc;
        // Other minus self: a body falling at -4 onto static ground gets +4 along y.
        sum += pointVelocity(other, onOther) - pointVelocity(self, onSelf);
    }
    out.relativeVelocity = e.count ? sum / float(e.count) : glm::vec3(0.0f);
}

void BulletPhysicsWorld::Impl::dispatchContacts() {
    for (int i : fresh) {
        // Copied: a callback may add colliders and so move the entries.
        const TouchEntry e = touches[size_t(i)];
        ObjectId a = colliders[size_t(e.a)].id, b = colliders[size_t(e.b)].id;
        // Callbacks for an earlier pair may have destroyed either collider.
        if (!ObjectRegistry::instance().get(a) || !ObjectRegistry::instance().get(b)) continue;
        if (e.trigger) {
            tellSide(a, b, nullptr);
            tellSide(b, a, nullptr);
            continue;
        }
        Collision forA, forB;
        // Both sides are filled before any callback runs, since filling reads the colliders and
        // bodies that a callback may destroy.
        fillCollision(forA, e.a, e.b, e, true);
        fillCollision(forB, e.b, e.a, e, false);
        tellSide(a, b, &forA);
        tellSide(b, a, &forB);
    }
}

} // namespace engine
