/*
 * Turns the Animator's current state name into joint targets and blends the bound child objects
 * towards them. The first lateUpdate() binds joint names to objects and records their rest; each
 * call then compares the state with the stored target, runs aimAt() on a change and writes the
 * joints. Names are bound only from the poses present at that first call, so a pose that brings in
 * new joints must be added before it.
 */
#include "engine/animation/pose_rig.h"

#include "engine/animation/animator.h"
#include "engine/animation/procedural_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

namespace {

// Depth-first: a child's whole subtree is searched before its next sibling, which decides the
// match when names repeat. The root itself is not tested.
GameObject* findBelow(GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (GameObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

void PoseRig::addPose(RigPose pose) {
    auto same = [&](const RigPose& p) { return p.state == pose.state; };
    if (auto it = std::find_if(poses_.begin(), poses_.end(), same); it != poses_.end())
        *it = std::move(pose);
    else
        poses_.push_back(std::move(pose));
}

const RigPose* PoseRig::poseOf(std::string_view state) const {
    for (const RigPose& p : poses_)
        if (p.state == state) return &p;
    return nullptr;
}

float PoseRig::blendProgress() const {
    // Zero or less means an instant change, and returning here also avoids the division by zero.
    if (blendSeconds <= 0.0f) return 1.0f;
    return float(std::min(1.0, live_->elapsed / double(blendSeconds)));
}

void PoseRig::fields(FieldVisitor& v) {
    v("blendSeconds", blendSeconds);
    std::vector<std::string> states;
    for (const RigPose& p : poses_)
        states.push_back(p.state);
    v("poses", states);
    std::string target = live_->target;
    v("targetState", target);
}

void PoseRig::bind() {
    live_->bound = true;
    std::vector<std::string> names;
    for (const RigPose& p : poses_)
        for (const JointAngles& j : p.joints)
            if (std::find(names.begin(), names.end(), j.joint) == names.end()) names.push_back(j.joint);
    for (const std::string& name : names) {
        GameObject* o = findBelow(gameObject(), name);
        if (!o) {
            log::warning("PoseRig on '" + gameObject().path() + "': no joint named '" + name + "'");
            continue;
        }
        const glm::quat rest = o->transform().localRotation();
        const glm::vec3 at = o->transform().localPosition();
        live_->joints.push_back({name, Ref<GameObject>(o), rest, rest, rest, at, at, at});
    }
}

void PoseRig::aimAt(const std::string& state) {
    live_->target = state;
    live_->elapsed = 0.0;
    const RigPose* pose = poseOf(state);
    for (Joint& j : live_->joints) {
        GameObject* o = j.object.get();
        if (!o) continue;
        // Starting from the present pose instead of the old target keeps a state change in
        // mid-blend free of jumps.
        j.from = o->transform().localRotation();
        j.fromPosition = o->transform().localPosition();
        j.to = j.rest;
        j.toPosition = j.restPosition;
        if (!pose) continue;
        for (const JointAngles& a : pose->joints)
            if (a.joint == j.name) {
                // Multiplying on the right turns the joint about its own rest axes. Joints the
                // pose leaves out keep the rest targets set above.
                j.to = j.rest * quatFromEulerDegrees(a.eulerDegrees);
                j.toPosition = j.restPosition + a.offset;
            }
    }
}

void PoseRig::lateUpdate() {
    if (!live_->bound) bind();
    const Animator* animator = gameObject().getComponent<Animator>();
    static const std::string kNone;
    const std::string& state = animator ? animator->currentState() : kNone;
    if (state != live_->target) aimAt(state);
    live_->elapsed += engine().deltaTime();
    // With blendSeconds 0.25 and 0.1 s elapsed, progress is 0.4 and the eased value 0.16 × (3 −
    // 0.8) = 0.352.
    const float u = applyEase(Ease::Smooth, blendProgress());
    // The joints are written on every call, even after the blend has ended, so changes made to
    // them elsewhere are overwritten.
    for (Joint& j : live_->joints)
        if (GameObject* o = j.object.get()) {
            o->transform().setLocalRotation(glm::slerp(j.from, j.to, u));
            o->transform().setLocalPosition(glm::mix(j.fromPosition, j.toPosition, u));
        }
}

} // namespace engine
