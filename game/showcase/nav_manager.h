// NavManager: shows one panel of a list at a time. NextPanel and PrevPanel, bound to UI buttons, step
// forwards and backwards through the list, round from the last to the first and back. The step
// counter itself is never wrapped: the panel shown is the counter taken round the list's length.
// Panels other than the one shown keep whatever the scene gave them until they are shown once.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace game {

class NavManager final : public engine::Component {
    ENGINE_COMPONENT(NavManager)
public:
    // The panels in order, filled by the scene.
    std::vector<engine::Ref<engine::GameObject>> panels;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    void NextPanel();
    void PrevPanel();

private:
    void SetActivePanel(int i);
    void ShowCounted();

    int index = 0;
    engine::Ref<engine::GameObject> currentPanel;
};

} // namespace game
