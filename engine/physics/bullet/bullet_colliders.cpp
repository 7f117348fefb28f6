// Colliders: their shapes, where each one lives (in its body's compound or as an object of its own)
// and the way back from a Bullet object to the collider behind it.
#include "engine/physics/bullet/bullet_world_impl.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

using namespace bullet;

// A shape for one collider, sized by its object's world scale; `offset` gets its centre.
std::unique_ptr<btCollisionShape>
BulletPhysicsWorld::Impl::makeShape(const ColliderGeometry& g, const glm::vec3& scale, glm::vec3& offset) {
    glm::vec3 s = glm::abs(scale);
    offset = g.center * scale;
    switch (g.shape) {
    case ColliderShape::Box: {
        glm::vec3 half = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec3(1e-4f));
        return std::make_unique<btBoxShape>(toBt(half));
    }
    case ColliderShape::Sphere: {
        float r = std::max(std::abs(g.size.x) * std::max({s.x, s.y, s.z}), 1e-4f);
        return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Capsule: {
        int axis = std::clamp(int(g.size.z), 0, 2);
        float along = s[axis];
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = std::max(std::abs(g.size.x) * across, 1e-4f);
        float h = std::max(std::abs(g.size.y) * along - 2.0f * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

float BulletPhysicsWorld::Impl::volumeOf(const btCollisionShape& shape) {
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// The body a collider moves with: the nearest Rigidbody on its object or above it that is in
// this world and enabled.
int BulletPhysicsWorld::Impl::owningBody(const Collider& c) const {
    Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
    if (!rb || rb->slot_->world == nullptr || rb->slot_->index < 0) return -1;
    const BodyRec& rec = bodies[size_t(rb->slot_->index)];
    return rec.live && rec.enabled ? rb->slot_->index : -1;
}

void BulletPhysicsWorld::Impl::detachFromBody(int ci) {
    ColliderRec& c = colliders[size_t(ci)];
    if (c.body >= 0) {
        BodyRec& b = bodies[size_t(c.body)];
        b.shapes.remove(ci);
        b.needsShape = true;
    }
    c.body = -1;
}

void BulletPhysicsWorld::Impl::removeOwnObject(ColliderRec& c) {
    if (c.objectInBullet) world.removeCollisionObject(c.object.get());
    c.objectInBullet = false;
    c.objectActive = false;
    c.object.reset();
}

void BulletPhysicsWorld::Impl::placeCollider(int ci) {
    ColliderRec& c = colliders[size_t(ci)];
    c.dirty = false;
    if (!c.enabled) {
        // Leave the world but keep what was built: a pooled object that comes back in the same
        // place costs nothing. Only a collider switched off on a live body leaves its compound.
        if (c.body >= 0 && bodies[size_t(c.body)].enabled) detachFromBody(ci);
        if (c.object && c.objectActive) {
            setFilter(c.object.get(), 0, 0);
            c.objectActive = false;
        }
        return;
    }
    Collider& col = *c.collider;
    ColliderGeometry g = col.geometry();
    glm::vec3 scale = scaleOf(col);
    bool shapeChanged = !c.shape || g != c.geometry || scale != c.scale;
    int owner = owningBody(col);
    bool trigger = col.isTrigger;
    // Solid colliders on a body live in its compound; everything else has an object of its own.
    int wantBody = (owner >= 0 && !trigger) ? owner : -1;
    bool wantObject = owner < 0 || trigger;
    int wantFollow = trigger ? owner : -1;

    if (c.body >= 0 && (c.body != wantBody || shapeChanged || c.layer != col.layer)) detachFromBody(ci);
    if (c.object && (shapeChanged || trigger != c.trigger || !wantObject || c.follow != wantFollow ||
                     c.layer != col.layer))
        removeOwnObject(c);
    if (shapeChanged) {
        if (c.shape) graveyard.push_back(std::move(c.shape));
        c.shape = makeShape(g, scale, c.offset);
        c.geometry = g;
        c.scale = scale;
    }
    c.trigger = trigger;
    c.layer = col.layer;
    c.follow = wantFollow;

    if (wantBody >= 0 && c.body != wantBody) {
        c.body = wantBody;
        bodies[size_t(wantBody)].shapes.push_back(ci);
        bodies[size_t(wantBody)].needsShape = true;
    }
    if (!wantObject) return;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        // A trigger riding on a body stays non-static so that it pairs with static colliders too.
        if (c.follow < 0) flags |= btCollisionObject::CF_STATIC_OBJECT;
        c.object->setCollisionFlags(flags);
        c.object->setUserIndex(kKindCollider);
        c.object->setUserIndex2(ci);
        c.object->setWorldTransform(colliderWorldTransform(c));
        // Static objects sleep so that the step never refreshes their bounds; we do when they move.
        if (c.follow < 0) c.object->forceActivationState(ISLAND_SLEEPING);
        c.stamp = chainStamp(col.gameObject());
        world.addCollisionObject(c.object.get(), groupOf(c.layer), maskOf(c.layer));
        c.objectInBullet = true;
        c.objectActive = true;
    } else if (!c.objectActive) {
        c.object->setWorldTransform(colliderWorldTransform(c));
        c.stamp = chainStamp(col.gameObject());
        setFilter(c.object.get(), groupOf(c.layer), maskOf(c.layer));
        rejoinBroadphase(c.object.get());
        c.objectActive = true;
    }
}

btTransform BulletPhysicsWorld::Impl::colliderWorldTransform(const ColliderRec& c) const {
    const Transform& t = c.collider->transform();
    glm::quat q = t.rotation();
    return toBt(t.position() + q * c.offset, q);
}

// The collider record behind one side of a manifold point.
int BulletPhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) const {
    int idx = object->getUserIndex2();
    if (object->getUserIndex() == kKindCollider) return idx;
    if (object->getUserIndex() != kKindBody) return -1;
    const BodyRec& b = bodies[size_t(idx)];
    if (b.shapes.empty()) return -1;
    if (!b.compound) return b.shapes[0];
    return childIndex >= 0 && size_t(childIndex) < b.shapes.size() ? b.shapes[size_t(childIndex)] : -1;
}

bool BulletPhysicsWorld::Impl::hasBody(int ci) const {
    const ColliderRec& c = colliders[size_t(ci)];
    return c.body >= 0 || c.follow >= 0;
}

Rigidbody* BulletPhysicsWorld::Impl::bodyOfCollider(const Collider& c) const {
    if (c.slot_->world == nullptr || c.slot_->index < 0) return nullptr;
    const ColliderRec& r = colliders[size_t(c.slot_->index)];
    int bi = r.body >= 0 ? r.body : r.follow;
    return bi >= 0 && bodies[size_t(bi)].live ? bodies[size_t(bi)].rb : nullptr;
}

void BulletPhysicsWorld::addCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderRec& r = Impl::claim(w.colliders, w.freeColliders, c, &ColliderRec::collider, *this);
    r.enabled = true;
    r.dirty = true;
    c.slot_->active = true;
    w.structureDirty = true;
}

void BulletPhysicsWorld::removeCollider(Collider& c) {
    if (c.slot_->index < 0) return;
    Impl& w = *impl_;
    ColliderRec& r = w.colliders[size_t(c.slot_->index)];
    r.enabled = false;
    r.dirty = true;
    c.slot_->active = false;
    w.structureDirty = true;
}

void BulletPhysicsWorld::releaseCollider(Collider& c) {
    if (c.slot_->index < 0) return;
    Impl& w = *impl_;
    int ci = c.slot_->index;
    ColliderRec& r = w.colliders[size_t(ci)];
    w.detachFromBody(ci);
    w.removeOwnObject(r);
    if (r.shape) w.graveyard.push_back(std::move(r.shape));
    Impl::release(w.colliders, w.freeColliders, c);
    w.structureDirty = true;
}

} // namespace engine
