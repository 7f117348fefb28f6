// SceneLink: a button's way to another scene. Its `Open` loads `sceneName`, the name a scene is
// registered under (scene_names.h).
#pragma once

#include "engine/core/component.h"

#include <string>

namespace game {

class SceneLink final : public engine::Component {
    ENGINE_COMPONENT(SceneLink)
public:
    std::string sceneName;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void Open();
};

} // namespace game
