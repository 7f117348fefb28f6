// SwapCamE: turns its camera toward one of several targets, gradually or at once, and draws an
// on-screen "Next Prop" button that moves on to the next target, round to the first after the last.
// The button's rectangle is x × 10, y × 70, b × 50, c × 30 GUI pixels (left, top, width, height).
// The camera only turns; it stays where it stands.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

#include <vector>

namespace game {

class SwapCamE final : public engine::Component {
    ENGINE_COMPONENT(SwapCamE)
public:
    std::vector<engine::Ref<engine::Transform>> LookObjects;
    int CamNum = 0;
    int MaxCam = 1; // the index of the last target, from LookObjects when it starts
    int x = 1, y = 1, b = 1, c = 1;
    engine::Ref<engine::Transform> target;
    float damping = 6;
    bool smooth = true;
    bool Getswap = true; // take the target from LookObjects every frame; else keep the scene's

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void lateUpdate() override;
    void onGUI() override;

    // Where the "Next Prop" button is drawn, in GUI pixels.
    engine::Rect buttonRect() const;
};

} // namespace game
