// selectorWheel: on each weapon list of the selector; the mouse wheel over the list pages it, as the
// page buttons do: a notch toward the player shows the next page, one away from them the page
// before. A touchpad's fractions add up to whole notches; a turn past the first or the last page
// does nothing, as the page button for it is hidden there.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/scroll_handler.h"

namespace game {

class gameManage;

class selectorWheel final : public engine::Component, public engine::ScrollHandler {
    ENGINE_COMPONENT(selectorWheel)
public:
    void start() override;
    void onScroll(const engine::PointerEvent& event) override;

private:
    bool press(engine::GameObject* control);

    engine::Ref<gameManage> gm;
    float _notches = 0; // turned and not yet paged
};

} // namespace game
