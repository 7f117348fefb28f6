// PoseRig: holds a figure of jointed parts (the children of its object, found by name) in the pose
// that belongs to its Animator's current state, and blends the joints' local poses to the next
// pose over `blendSeconds` when the state changes. The Animator moves one transform; the rig is how a
// state moves a whole body (a dummy that raises its arms while the "pose2" state lasts).
//
// A state without a pose of its own, the default state included, holds the rest pose: the joints'
// rotations and positions when the rig first runs. A joint name that no child carries is skipped (with a
// warning, once), so a pose written for a fuller figure still poses the rest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_state.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class GameObject;

// One joint in a pose: a turn from its rest rotation, as Euler angles in degrees (applied as the
// engine's Euler angles are), and a shift from its rest position in its parent's space (a body that
// sits down lowers its hips).
struct JointAngles {
    std::string joint;
    glm::vec3 eulerDegrees{0.0f};
    glm::vec3 offset{0.0f};
};

struct RigPose {
    std::string state; // the Animator state that holds this pose
    std::vector<JointAngles> joints;
};

class PoseRig final : public Component {
    ENGINE_COMPONENT(PoseRig)
public:
    float blendSeconds = 0.25f;

    // A pose for a state that already has one replaces it.
    void addPose(RigPose pose);
    const RigPose* poseOf(std::string_view state) const;

    // The state whose pose the joints are in or blending to; empty before the first update.
    const std::string& targetState() const { return live_->target; }
    // How far the current blend has come, 0 to 1.
    float blendProgress() const;

    void fields(FieldVisitor& v) override;
    void lateUpdate() override;

private:
    struct Joint {
        std::string name;
        Ref<GameObject> object;
        glm::quat rest{1, 0, 0, 0}, from{1, 0, 0, 0}, to{1, 0, 0, 0};
        glm::vec3 restPosition{0.0f}, fromPosition{0.0f}, toPosition{0.0f};
    };
    void bind();
    void aimAt(const std::string& state);

    std::vector<RigPose> poses_;

    struct Live {
        bool bound = false;
        std::vector<Joint> joints;
        std::string target;
        double elapsed = 0.0;
    };
    RuntimeState<Live> live_;
};

} // namespace engine
