/*
 * Polls the controller's Start button each frame and turns a press into a click on one of two
 * linked controls, provided that control is active and uncovered.
 */
#include "game/menu/menu_pad.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

void menuPad::fields(FieldVisitor& v) {
    v("openButton", openButton);
    v("closeButton", closeButton);
}

// Through the event system, so that Start does exactly what a press on the control does.
bool menuPad::pressIfUncovered(GameObject* control) {
    auto* events = engine().service<EventSystem>();
    if (!control || !events || !control->activeInHierarchy()) return false;
    auto* rect = control->getComponent<RectTransform>();
    // Whatever else lies at the control's centre, such as a panel, refuses the press.
    if (!rect || events->controlAt(rect->screenRect().center()) != control) return false;
    return events->click(*control);
}

void menuPad::update() {
    Input* input = engine().service<Input>();
    if (!input || !input->getPadButtonDown(PadButton::Start)) return;
    // The open control is tried only after the close one returned false, so one press cannot close
    // and reopen.
    if (!pressIfUncovered(closeButton.get())) pressIfUncovered(openButton.get());
}

} // namespace game
