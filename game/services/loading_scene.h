// LoadingScene: the first scene's one behaviour. Loads the scene named `mainScene` (the menu) in the
// background and fills the progress bar while it loads. The engine finishes a background load within
// two frames, so the bar is held on screen for `minimumFrames` frames before the load begins: a fast
// machine shows a short, steady bar instead of a flash. With the load's own frame the bar is up for
// six frames, a tenth of a second at 60 Hz; each held frame is time the player waits for the menu.
#pragma once

#include "engine/core/component.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class SceneLoad;
} // namespace engine

namespace game {

class LoadingScene final : public engine::Component {
    ENGINE_COMPONENT(LoadingScene)
public:
    std::string mainScene;
    engine::Ref<engine::Image> progressBar; // a filled image; none shows no bar
    int minimumFrames = 5;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void update() override;

    // What the bar shows: the share of the held frames, then the load's own progress.
    float progress() const;
    bool isLoading() const { return _load.get() != nullptr; }

private:
    void showProgress();

    engine::RuntimeState<int> _framesShown;
    engine::RuntimeState<std::shared_ptr<const engine::SceneLoad>> _load;
};

} // namespace game
