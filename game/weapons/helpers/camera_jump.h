// cameraJump: shakes the camera it sits on for a moment (the tank calls it at every shot). While a
// shake runs, the camera takes a new random offset on its local x and y, at most once a frame and at
// most every `jumpCD` seconds; when the shake ends it is put back where the shake found it.
//
// A second shake started while one runs takes the already shaken position as its rest position, and
// the first one's end puts the camera there: overlapping shakes can leave the camera off by up to
// `strength`. The tank's shots are normally further apart than a shake lasts.
//
// With the player's "Reduced motion" on (read from the store when the component starts) a shake is
// never started: the camera stays where it is.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

class cameraJump final : public engine::Component {
    ENGINE_COMPONENT(cameraJump)
public:
    float jumpCD = 0.01f;    // shortest time between two jolts
    float jumpLength = 0.5f; // length of one shake
    float strength = 0.1f;   // largest offset on the local x and y axes

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void camera_jump();
    void update() override;

    engine::Routine waitJumpCD();
    engine::Routine waitJumpLength();

    bool shaking() const { return cameraJumpDO; }
    const glm::vec3& restPosition() const { return positionTemp; }

private:
    bool jumpDO = true;
    bool cameraJumpDO = false;
    glm::vec3 positionTemp{0.0f};
    engine::RuntimeState<bool> _reducedMotion;
};

} // namespace game
