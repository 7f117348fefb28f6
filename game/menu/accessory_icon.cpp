#include "game/menu/accessory_icon.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

#include <string>

namespace game {

using namespace engine;

std::shared_ptr<const Sprite> accessoryIcon(Engine& engine, const GameObject& item, int type, int index) {
    const std::string path = "icons/accessories/" + std::to_string(type) + "_" + std::to_string(index);
    if (auto icon = engine.resources().load<Sprite>(path)) return icon;
    auto* renderer = engine.service<Renderer>();
    if (!renderer) return nullptr;
    // A copy on a stage of its own, outside the scene, at the stage's origin: the picture is the same
    // whatever pose the dummy wearing the original is in.
    GameObject* stage = engine.createTemplateRoot(item.name());
    GameObject* copy = engine.instantiate(item, stage);
    copy->setActive(true);
    copy->transform().setLocalPosition(glm::vec3(0.0f));
    copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    IconView view;
    view.viewDirection = {-0.35f, -0.3f, -1.0f}; // from the front, a little from the side and above
    view.margin = 1.1f;
    std::shared_ptr<const Sprite> icon = renderer->renderIcon(*stage, {192, 192}, view);
    engine.destroyImmediate(stage);
    engine.resources().addAsset(path, icon);
    return icon;
}

} // namespace game
