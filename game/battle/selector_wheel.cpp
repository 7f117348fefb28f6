/*
 * Collects scroll movement in _notches and clicks the manager's next or previous page button once
 * for each whole notch, keeping the fraction for the next event.
 */
#include "game/battle/selector_wheel.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void selectorWheel::start() {
    GameObject* manager = engine().findWithTag(tags::gameManage);
    gm = manager ? manager->getComponent<gameManage>() : nullptr;
}

bool selectorWheel::press(GameObject* control) {
    auto* events = engine().service<EventSystem>();
    return control && events && events->click(*control);
}

void selectorWheel::onScroll(const PointerEvent& event) {
    if (!gm) return;
    // A turn the other way starts counting afresh.
    if ((_notches > 0) != (event.scrollDelta > 0)) _notches = 0;
    // A single event may page several times: -2.5 presses the next button twice and leaves -0.5.
    _notches += event.scrollDelta;
    while (_notches <= -1.0f) {
        _notches += 1.0f;
        // A refused click drops the rest of the turn, which also ends the loop.
        if (!press(gm->NextButton.get())) _notches = 0;
    }
    while (_notches >= 1.0f) {
        _notches -= 1.0f;
        if (!press(gm->PrevButton.get())) _notches = 0;
    }
}

} // namespace game
