// UiScaleSetting: the settings window's "Interface size" row, three choices (small, normal, large)
// bound to `SetUiScale` with their size. Each time the window opens the stored size is marked (its
// button takes `selectedColor`, its label turns bold); a pick stores the size under "UiScale" and
// the whole interface shows at it at once, this window included. `ShowStoredSize` shows and marks
// what the store holds now (bound after the settings' reset, which deletes the key: normal again).
//
// What the scene gives it: `choices`, the three buttons in size order (each with an Image and a
// child "Text"); the component sits inside the settings window, so it wakes whenever the window is
// shown.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace game {

class UiScaleSetting final : public engine::Component {
    ENGINE_COMPONENT(UiScaleSetting)
public:
    std::vector<engine::Ref<engine::GameObject>> choices;
    glm::vec4 normalColor{1.0f};
    glm::vec4 selectedColor{1.0f};

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void onEnable() override;
    void SetUiScale(int size);
    void ShowStoredSize();

private:
    void mark(int size);
};

} // namespace game
