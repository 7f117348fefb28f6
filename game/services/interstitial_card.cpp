/*
 * Runs a full-screen card from appearance to removal. awake may freeze game time, update counts up
 * to the close button, and onDestroy undoes the freeze and reports the end, so every way of
 * destroying the card passes through the same cleanup.
 */
#include "game/services/interstitial_card.h"

#include "engine/ads/local_ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/scene_names.h"

namespace game {

using namespace engine;

void InterstitialCard::fields(FieldVisitor& v) {
    v("closeButton", closeButton);
    v("closeDelay", closeDelay);
    v("_shownFor", _shownFor);
}

void InterstitialCard::bindMethods(MethodTable& t) {
    t.bind("CloseAdCard", &InterstitialCard::CloseAdCard);
}

// The clock stops as soon as the card exists, not a frame later at its start.
void InterstitialCard::awake() {
    if (engine().sceneName() == scene_names::battle) {
        // Saved before the scale is set to 0, so that onDestroy can restore the earlier speed.
        _timeScaleBefore = engine().timeScale();
        engine().setTimeScale(0);
        _stoppedTime = true;
    }
}

void InterstitialCard::start() {
    if (closeButton) closeButton->setActive(false);
}

void InterstitialCard::update() {
    // Unscaled time is needed because a frozen battle would give scaled steps of zero and the
    // button would never appear.
    _shownFor = _shownFor.get() + engine().unscaledDeltaTime();
    if (closeButton && !closeButton->activeSelf() && _shownFor.get() >= closeDelay)
        closeButton->setActive(true);
}

void InterstitialCard::CloseAdCard() {
    engine().destroy(&gameObject());
}

void InterstitialCard::onDestroy() {
    // A card that never stopped time must not write its unset saved scale.
    if (_stoppedTime.get()) {
        engine().setTimeScale(_timeScaleBefore.get());
        _stoppedTime = false;
    }
    if (auto* ads = engine().service<LocalAdService>()) ads->closed();
}

} // namespace game
