/*
 * Loads the scene named in its field when the bound Open is called.
 */
#include "game/services/scene_link.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void SceneLink::fields(engine::FieldVisitor& v) {
    v("sceneName", sceneName);
}

void SceneLink::bindMethods(engine::MethodTable& t) {
    t.bind("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    // An empty name logs a warning with the object's name and leaves the current scene running.
    if (sceneName.empty()) {
        engine::log::warning("SceneLink on " + gameObject().name() + ": no scene to open");
        return;
    }
    engine().loadScene(sceneName);
}

} // namespace game
