// Position, rotation and scale of a game object, local to its parent. Local +z is forward, +y up.
// Euler angles are degrees, applied z, then x, then y (roll, pitch, yaw). The hierarchy itself lives
// in GameObject; the transform reads it to compose world poses.
//
// The world pose is cached. A local write only marks this transform's cache stale; a read checks
// the chain above it (each cache remembers the stamp of the parent pose it was built from) and
// rebuilds only what went stale. Writes stay O(1), and a read of an unmoved object costs a few
// comparisons per ancestor, whatever the write path was: setters, world setters, reparenting or
// physics writing a body's pose back.
#pragma once

#include "engine/core/component.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
    ENGINE_COMPONENT(Transform)
public:
    void fields(FieldVisitor& v) override;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        touch();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touch();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    const glm::mat4& localToWorldMatrix() const { return world().matrix; }
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* child(size_t index) const;
    // A child by name or by a "/"-separated path of names below this transform.
    Transform* find(std::string_view path) const;

    // Bumped whenever this transform's local pose changes; services compare it to notice moves.
    uint32_t version() const { return version_; }

private:
    friend class Engine;
    void touch() {
        ++version_;
        worldValid_ = false;
    }

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1, 0, 0, 0}; // the product of the local rotations up the chain
        glm::vec3 scale{1.0f};          // the product of the local scales up the chain
    };
    // The world pose, rebuilt first where this transform or one above it went stale.
    const WorldPose& world() const;
    const WorldPose& worldUnder(const Transform* parent) const;
    void rebuildWorld(const Transform* parent) const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    uint32_t version_ = 0;

    mutable WorldPose world_;
    mutable glm::mat4 worldInverse_{1.0f};
    mutable uint64_t worldStamp_ = 0;       // unique in the process: names this very pose
    mutable uint64_t worldParentStamp_ = 0; // the parent's stamp the pose was built from; 0 for none
    mutable uint64_t inverseStamp_ = 0;     // the world stamp worldInverse_ was built from
    mutable bool worldValid_ = false;
};

// Rotation helpers the game's components use.
glm::quat quatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 eulerDegreesFromQuat(const glm::quat& q); // each angle in [0, 360)
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);
// q * (0, 0, distance): glm's v + 2 (w (qv x v) + qv x (qv x v)) with the products by the zero
// components left out. Inline, as every flying coin moves by it every step.
inline glm::vec3 ahead(const glm::quat& q, float distance) {
    const float a = q.y * distance, b = -(q.x * distance); // qv x v = (a, b, 0)
    return {(a * q.w - q.z * b) * 2.0f, (b * q.w + q.z * a) * 2.0f, distance + (q.x * b - q.y * a) * 2.0f};
}
// q * turn, for a turn about y alone, (cos, 0, sin, 0): the products by its zeros left out.
inline glm::quat turnedAboutY(const glm::quat& q, const glm::quat& turn) {
    const float c = turn.w, s = turn.y;
    return glm::quat(q.w * c - q.y * s, q.x * c - q.z * s, q.w * s + q.y * c, q.z * c + q.x * s);
}
// Along the shorter arc, t clamped to [0, 1]. As precise as the trigonometric slerp, without acos
// and sin: every flying coin turns by it every step.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

// slerp at one t for many pairs, with the series' coefficients for that t worked out once: the
// same results as slerp(a, b, t), for about half its work.
class SlerpAt {
public:
    static constexpr int kMostTerms = 17;
    explicit SlerpAt(float t);
    float t() const { return t_; }
    glm::quat operator()(const glm::quat& a, const glm::quat& b) const;

private:
    float t_, d_;
    std::array<float, kMostTerms> termT_{}, termD_{};
};

} // namespace engine
