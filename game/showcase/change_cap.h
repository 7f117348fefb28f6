// ChangeCap: a cap switcher. It wears one cap from its list at a time on its own object (a point
// on a character's head), steps to the next with an on-screen "Change cap" button and, when it has
// camera targets, steps through them with "Change camera"; a following camera then glides to the
// chosen target and keeps looking at the switcher. Target 0 (and none, at first) leaves the camera
// where it is.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class Camera;
}

namespace game {

class ChangeCap final : public engine::Component {
    ENGINE_COMPONENT(ChangeCap)
public:
    engine::Ref<engine::GameObject> referenceCap; // a cap placed in the scene, removed on start
    int currentCapIndex = -1;
    engine::Ref<engine::GameObject> currentCap;
    std::vector<engine::Ref<engine::GameObject>> caps; // cap templates
    engine::Ref<engine::Camera> followCamera;          // may be empty
    std::vector<engine::Ref<engine::Transform>> cameraTargets;
    int currentCameraTarget = -1;

    static constexpr float kFollowRate = 2.5f; // of the way to the target per second

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);
    void start() override;
    void fixedUpdate() override;
    void onGUI() override;

    void InstantiateCap(int index);
    void ChangeCurrentCap();
    // What the "Change camera" button does.
    void ChangeCameraTarget();
};

} // namespace game
