/*
 * Holds the progress bar for a number of frames, then starts one background load and follows it.
 * The _load pointer is the switch between the two phases: once it is set, update only redraws.
 */
#include "game/services/loading_scene.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace game {

using namespace engine;

void LoadingScene::fields(FieldVisitor& v) {
    v("mainScene", mainScene);
    v("progressBar", progressBar);
    v("minimumFrames", minimumFrames);
}

void LoadingScene::start() {
    showProgress();
}

void LoadingScene::update() {
    if (_load.get()) {
        showProgress();
        return;
    }
    _framesShown = _framesShown.get() + 1;
    // With minimumFrames at 5, the fifth update starts the load; at 0 or less, the first does.
    if (_framesShown.get() >= minimumFrames) _load = engine().loadSceneAsync(mainScene);
    showProgress();
}

float LoadingScene::progress() const {
    // The held frames fill the first half; the load itself the rest.
    const float held =
        minimumFrames > 0 ? std::min(1.0f, float(_framesShown.get()) / float(minimumFrames)) : 1.0f;
    // Three of five held frames show 0.3; a load at 0.4 shows 0.7.
    if (!_load.get()) return 0.5f * held;
    return 0.5f + 0.5f * _load.get()->progress();
}

void LoadingScene::showProgress() {
    if (progressBar) progressBar->fillAmount = progress();
}

} // namespace game
