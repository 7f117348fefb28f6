// btncontrol's auto-fire side: the countdown the running auto-fire sub-button shows in its sibling
// "timeText", and the sub-button's switch between clickable and running.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/btn_control.h"
#include "game/battle/game_manage.h"
#include "game/battle/weapon_button.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace game {

using namespace engine;

namespace {

void setText(Text& label, const char* text) {
    // Written every step: only a change touches the label, which then needs no new room.
    if (label.text != text) label.text = text;
}

} // namespace

void btncontrol::fixedUpdate() {
    if (gameObject().name() != weapon_button_parts::autoFire) return;
    if (!autoDO) {
        if (timeText) setText(*timeText, "");
        return;
    }
    textTime = lastTime + double(autoFireCD) - time();
    // As a time span of whole milliseconds; its minutes and seconds parts are shown, hours are not.
    _time = std::llround(textTime * 1000.0);
    const long long wholeSeconds = _time / 1000;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02lld:%02lld", (wholeSeconds / 60) % 60, wholeSeconds % 60);
    if (timeText) setText(*timeText, shown);
    if (textTime > 0) return;

    autoDO = false;
    TurnOnAutoFireButton();
    if (GameObject* parent = gameObject().parent())
        if (GameObject* button = parent->findChild(weapon_button_parts::autoFire)) button->setActive(false);
    if (timeText) setText(*timeText, "");
}

// A button built while its weapon runs (unlock-all rebuilds them all) counts down the run that is on
// its spot, from when it began, and takes no press until it ends, as the button that started it did.
void btncontrol::takeUpRunningAutoFire() {
    const std::optional<double> began = gm ? gm->autoFireRunStart(atkObjNum) : std::nullopt;
    if (!began) return;
    autoDO = true;
    lastTime = *began;
    TurnOffAutoFireButton();
}

void btncontrol::TurnOffAutoFireButton() {
    if (auto* button = getComponent<Button>()) button->interactable = false;
    if (auto* label = gameObject().getComponentInChildren<Text>(true)) label->setEnabled(false);
}

void btncontrol::TurnOnAutoFireButton() {
    if (auto* button = getComponent<Button>()) button->interactable = true;
    if (auto* label = gameObject().getComponentInChildren<Text>(true)) label->setEnabled(true);
}

} // namespace game
