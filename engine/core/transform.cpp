#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

void Transform::fields(FieldVisitor& v) {
    v("localPosition", localPosition_);
    v("localRotation", localRotation_);
    v("localScale", localScale_);
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent())
        q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    touch();
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    touch();
}

void Transform::setPositionAndRotation(const glm::vec3& pos, const glm::quat& q) {
    setPosition(pos);
    setRotation(q);
}

glm::vec3 Transform::eulerAngles() const {
    return eulerDegreesFromQuat(rotation());
}
glm::vec3 Transform::localEulerAngles() const {
    return eulerDegreesFromQuat(localRotation_);
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(quatFromEulerDegrees(d));
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(quatFromEulerDegrees(d));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = quatFromEulerDegrees(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& axis, float degrees, Space space) {
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::translate(const glm::vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    gameObject().setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const {
    return gameObject().childCount();
}
Transform* Transform::child(size_t index) const {
    return &gameObject().child(index)->transform();
}

Transform* Transform::find(std::string_view path) const {
    GameObject* found = gameObject().findChild(path);
    return found ? &found->transform() : nullptr;
}

// q = qy * qx * qz, built from half-angle sines directly: rotations by Euler angles run every frame
// in many components, and the matrix round trip cost three times as much.
glm::quat quatFromEulerDegrees(const glm::vec3& d) {
    auto half = [](float degrees, float& c, float& s) {
        if (degrees == 0.0f) {
            c = 1.0f;
            s = 0.0f;
            return;
        }
        float h = glm::radians(degrees) * 0.5f;
        c = std::cos(h);
        s = std::sin(h);
    };
    float cx, sx, cy, sy, cz, sz;
    half(d.x, cx, sx);
    half(d.y, cy, sy);
    half(d.z, cz, sz);
    glm::quat yx(cy * cx, cy * sx, sy * cx, -sy * sx); // qy * qx
    glm::quat qz(cz, 0.0f, 0.0f, sz);
    return yx * qz;
}

glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 359.9995f) d[i] = 0.0f;
    }
    return d;
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(f, u));
}

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return glm::normalize(glm::slerp(a, b, t));
}

} // namespace engine
