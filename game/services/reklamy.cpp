/*
 * Keeps a single ad manager alive across scenes and drives its attempts by named timers. awake
 * settles which instance stays, then starts the service, the repeating timer and the scene
 * listener; both triggers lead to reklam.
 */
#include "game/services/reklamy.h"

#include "engine/ads/ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/scene_names.h"

namespace game {

using namespace engine;

void Reklamy::fields(FieldVisitor& v) {
    v("gameId", gameId);
    v("reklama", reklama);
}

void Reklamy::bindMethods(MethodTable& t) {
    t.bind("reklam", &Reklamy::reklam);
    t.bind("ReklamaON", &Reklamy::ReklamaON);
}

void Reklamy::awake() {
    GameObject* root = gameObject().root();
    // A duplicate leaves before it registers timers or a listener, so attempts are not doubled.
    if (_instance && _instance.get() != this) {
        engine().destroy(root);
        return;
    }
    _instance = this;
    engine().dontDestroyOnLoad(root);

    if (AdService* ads = service(); ads && ads->isSupported()) ads->initialize(gameId, false);
    invokeRepeating("reklam", attemptPeriod, attemptPeriod);
    // Frame and scene are noted so that OnLevelWasLoaded can recognise the notice of the load this
    // object woke in.
    _wokeInFrame = engine().frameCount();
    _wokeInScene = engine().sceneName();
    engine().onSceneLoaded(*this, [this](const std::string& name) { OnLevelWasLoaded(name); });
}

void Reklamy::reklam() {
    if (AdService* ads = service(); ads && ads->isReady()) {
        ads->show();
        reklama = true;
    }
    // The follow-up is scheduled even when no ad was ready.
    invoke("ReklamaON", followUpDelay);
}

void Reklamy::ReklamaON() {
    log::info("ReklamaON");
    reklama = false;
}

void Reklamy::OnLevelWasLoaded(const std::string& sceneName) {
    // Both must match: a later load of the same scene has another frame count and does lead to an
    // attempt.
    if (engine().frameCount() == _wokeInFrame.get() && sceneName == _wokeInScene.get()) {
        _wokeInScene = std::string(); // only that one notice
        return;
    }
    if (sceneName != scene_names::menu) invoke("reklam", attemptAfterLoad);
}

AdService* Reklamy::service() const {
    return engine().service<AdService>();
}

} // namespace game
