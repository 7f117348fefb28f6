// ReducedMotionSetting: the settings window's "Reduced motion" row. Each time the window opens, its
// toggle shows the stored choice ("ReducedMotion", off when missing); a change of the toggle stores 1
// or 0 at once. The battle reads the key when it starts.
//
// What the scene gives it: `toggle`, whose onValueChanged is bound to `SaveReducedMotion`; the
// component sits inside the settings window, so it wakes whenever the window is shown.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Toggle;
}

namespace game {

class ReducedMotionSetting final : public engine::Component {
    ENGINE_COMPONENT(ReducedMotionSetting)
public:
    engine::Ref<engine::Toggle> toggle;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void onEnable() override;
    void SaveReducedMotion(bool on);
};

} // namespace game
