#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

void Transform::fields(FieldVisitor& v) {
    const glm::vec3 position = localPosition_, scale = localScale_;
    const glm::quat rotation = localRotation_;
    v("localPosition", localPosition_);
    v("localRotation", localRotation_);
    v("localScale", localScale_);
    // A visitor that writes the pose (an editor, a debugger) moves the object like any setter.
    if (position != localPosition_ || rotation != localRotation_ || scale != localScale_) touch();
}

namespace {

// Stamps of world poses, unique in the process (the object registry is one per process too): a
// stamp names one pose of one transform, so a child that remembers its parent's stamp notices a
// parent that moved and a parent that is another object altogether.
uint64_t g_lastWorldStamp = 0;

} // namespace

const Transform::WorldPose& Transform::world() const {
    return worldUnder(parent());
}

const Transform::WorldPose& Transform::worldUnder(const Transform* p) const {
    uint64_t parentStamp = 0;
    if (p) {
        p->world(); // brings the chain above up to date first
        parentStamp = p->worldStamp_;
    }
    if (!worldValid_ || worldParentStamp_ != parentStamp) rebuildWorld(p);
    return world_;
}

// The local matrix is T * R * S written out column by column, then composed with the parent's as an
// affine product: the same sums as the full 4x4 products, without the terms that are always zero.
void Transform::rebuildWorld(const Transform* p) const {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
    if (p) {
        const WorldPose& up = p->world_;
        const glm::vec3 a0(up.matrix[0]), a1(up.matrix[1]), a2(up.matrix[2]), a3(up.matrix[3]);
        auto apply = [&](const glm::vec3& v) { return a0 * v.x + a1 * v.y + a2 * v.z; };
        world_.matrix[0] = glm::vec4(apply(c0), 0.0f);
        world_.matrix[1] = glm::vec4(apply(c1), 0.0f);
        world_.matrix[2] = glm::vec4(apply(c2), 0.0f);
        world_.matrix[3] = glm::vec4(apply(localPosition_) + a3, 1.0f);
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
        worldParentStamp_ = p->worldStamp_;
    } else {
        world_.matrix[0] = glm::vec4(c0, 0.0f);
        world_.matrix[1] = glm::vec4(c1, 0.0f);
        world_.matrix[2] = glm::vec4(c2, 0.0f);
        world_.matrix[3] = glm::vec4(localPosition_, 1.0f);
        world_.rotation = localRotation_;
        world_.scale = localScale_;
        worldParentStamp_ = 0;
    }
    worldStamp_ = ++g_lastWorldStamp;
    worldValid_ = true;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    const WorldPose& w = world();
    if (inverseStamp_ != worldStamp_) {
        worldInverse_ = glm::inverse(w.matrix);
        inverseStamp_ = worldStamp_;
    }
    return worldInverse_;
}

// A root's pose is its local pose: no cache to check or fill.
glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(worldUnder(p).matrix[3]) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? worldUnder(p).rotation : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? worldUnder(p).scale : localScale_;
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

// One look up the hierarchy and one move for both halves of the pose.
void Transform::setPositionAndRotation(const glm::vec3& pos, const glm::quat& q) {
    if (const Transform* p = parent()) {
        localPosition_ = p->inverseTransformPoint(pos);
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
    } else {
        localPosition_ = pos;
        localRotation_ = glm::normalize(q);
    }
    touch();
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

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    const glm::mat4& m = localToWorldMatrix();
    return glm::vec3(m[0]) * local.x + glm::vec3(m[1]) * local.y + glm::vec3(m[2]) * local.z +
           glm::vec3(m[3]);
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

// The rotation whose axes are the basis (right, up, forward), taken straight from the basis the way
// glm's quat_cast takes it from a matrix: from the largest of w, x, y, z, which keeps the square
// root well away from zero.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 x;
    if (up == glm::vec3(0, 1, 0) && f.y * f.y <= 0.9999f * 0.9999f) {
        // The world's up, the usual case: up x f is (f.z, 0, -f.x), with no products to work out.
        const float inverseLength = 1.0f / std::sqrt(f.z * f.z + f.x * f.x);
        x = glm::vec3(f.z * inverseLength, 0.0f, -f.x * inverseLength);
    } else {
        glm::vec3 u = up;
        const float upLength2 = glm::dot(u, u);
        // |f.u| > 0.9999 |u|, without normalising u: f is (nearly) along up, so up cannot fix the roll.
        const float along = glm::dot(f, u);
        if (along * along > 0.9999f * 0.9999f * upLength2)
            u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        x = glm::normalize(glm::cross(u, f));
    }
    const glm::vec3 y = glm::cross(f, x);
    const float trace = x.x + y.y + f.z;
    glm::quat q;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = glm::quat(0.25f / s, (y.z - f.y) * s, (f.x - x.z) * s, (x.y - y.x) * s);
    } else if (x.x > y.y && x.x > f.z) {
        const float s = 0.5f / std::sqrt(1.0f + x.x - y.y - f.z);
        q = glm::quat((y.z - f.y) * s, 0.25f / s, (y.x + x.y) * s, (f.x + x.z) * s);
    } else if (y.y > f.z) {
        const float s = 0.5f / std::sqrt(1.0f + y.y - x.x - f.z);
        q = glm::quat((f.x - x.z) * s, (y.x + x.y) * s, 0.25f / s, (f.y + y.z) * s);
    } else {
        const float s = 0.5f / std::sqrt(1.0f + f.z - x.x - y.y);
        q = glm::quat((x.y - y.x) * s, (f.x + x.z) * s, (f.y + y.z) * s, 0.25f / s);
    }
    return q;
}

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

// Slerp weighs a by sin((1 - t) a) / sin(a) and b by sin(t a) / sin(a), a being the angle between
// them. The weights come from their series in (cos a - 1) (David Eberly, "A Fast and Accurate
// Algorithm for Computing SLERP", 2011): w(t) = t (1 + c1 (1 + c2 (1 + ...))) with
// c(i) = (t^2 - i^2) / (i (2i + 1)) (cos a - 1), without acos and sin. The closer the two rotations,
// the fewer terms it takes to reach the float precision of the trigonometric form (about 2e-7 after
// normalising): two near cos a = 1, seventeen at cos a = 0, a half turn apart.
namespace {

constexpr auto kSeriesU = [] {
    std::array<float, SlerpAt::kMostTerms> c{};
    for (int i = 1; i <= SlerpAt::kMostTerms; ++i)
        c[size_t(i - 1)] = 1.0f / float(i * (2 * i + 1));
    return c;
}();
constexpr auto kSeriesV = [] {
    std::array<float, SlerpAt::kMostTerms> c{};
    for (int i = 1; i <= SlerpAt::kMostTerms; ++i)
        c[size_t(i - 1)] = float(i) / float(2 * i + 1);
    return c;
}();

// The terms the series needs at this cosine of the angle (already on the shorter arc).
size_t seriesTerms(float cosAngle) {
    return cosAngle >= 0.98f  ? 2
           : cosAngle >= 0.9f ? 3
           : cosAngle >= 0.7f ? 6
           : cosAngle >= 0.5f ? 8
           : cosAngle >= 0.3f ? 11
                              : size_t(SlerpAt::kMostTerms);
}

// The blend both forms share; termT(i) and termD(i) give (i-th u) t^2 - (i-th v) and the same for
// 1 - t, worked out on the spot or read from a table.
template <class TermT, class TermD>
glm::quat seriesSlerp(const glm::quat& a, const glm::quat& b, float t, float d, TermT termT, TermD termD) {
    float cosAngle = glm::dot(a, b);
    const float sign = cosAngle < 0.0f ? -1.0f : 1.0f; // along the shorter arc
    cosAngle = std::min(cosAngle * sign, 1.0f);
    const size_t terms = seriesTerms(cosAngle);
    const float xm1 = cosAngle - 1.0f;
    float ft = 1.0f, fd = 1.0f;
    for (size_t i = terms; i-- > 0;) {
        ft = 1.0f + ft * termT(i) * xm1;
        fd = 1.0f + fd * termD(i) * xm1;
    }
    const float wa = d * fd;
    float wb = t * ft;
    wb *= sign;
    return glm::normalize(
        glm::quat(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z));
}

} // namespace

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    const float d = 1.0f - t, t2 = t * t, d2 = d * d;
    return seriesSlerp(
        a, b, t, d, [&](size_t i) { return kSeriesU[i] * t2 - kSeriesV[i]; },
        [&](size_t i) { return kSeriesU[i] * d2 - kSeriesV[i]; });
}

SlerpAt::SlerpAt(float t) : t_(glm::clamp(t, 0.0f, 1.0f)), d_(1.0f - t_) {
    const float t2 = t_ * t_, d2 = d_ * d_;
    for (size_t i = 0; i < size_t(kMostTerms); ++i) {
        termT_[i] = kSeriesU[i] * t2 - kSeriesV[i];
        termD_[i] = kSeriesU[i] * d2 - kSeriesV[i];
    }
}

glm::quat SlerpAt::operator()(const glm::quat& a, const glm::quat& b) const {
    return seriesSlerp(
        a, b, t_, d_, [this](size_t i) { return termT_[i]; }, [this](size_t i) { return termD_[i]; });
}

} // namespace engine
