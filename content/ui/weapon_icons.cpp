#include "content/ui/weapon_icons.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace content {

using namespace engine;

namespace {

// Twice the picture's size on a 1280×720 screen, so that it stays sharp on a larger one.
constexpr glm::ivec2 kIconSize{256, 224};
// Where a catapult's bucket holds its load (content/weapons/prop_models.cpp).
constexpr glm::vec3 kBucket{0.0f, 0.58f, -0.16f};

// Launchers point along +z: seen from their side, a little from above and in front, they show their
// outline. The tank is seen from its front quarter, a knife from straight above its blade.
IconView viewFor(const WeaponEntry& weapon) {
    IconView view;
    view.margin = 1.04f;
    if (weapon.launcher.kind == "tank")
        view.viewDirection = {-0.7f, -0.45f, -0.55f};
    else if (weapon.launcher.kind == "knife")
        view.viewDirection = {-0.25f, -1.0f, -0.1f};
    else if (weapon.launcher.kind == "prop")
        view.viewDirection = {-1.0f, -0.45f, -0.6f};
    else
        view.viewDirection = {-1.0f, -0.22f, 0.18f};
    return view;
}

// Every prop launcher is the same catapult: its icon shows the prop it throws sitting in the bucket,
// on a stage of copies that lives only while it is drawn.
std::shared_ptr<Sprite> propIcon(Engine& engine, Renderer& renderer, GameObject& launcher,
                                 const WeaponEntry& weapon) {
    GameObject* prop = engine.resources().loadTemplate(weaponTemplatePath(weapon) + "/projectile");
    if (!prop) return renderer.renderIcon(launcher, kIconSize, viewFor(weapon));
    GameObject* stage = engine.createTemplateRoot(launcher.name());
    engine.instantiate(launcher, stage);
    GameObject* load = engine.instantiate(*prop, stage);
    load->transform().setLocalPosition(kBucket);
    load->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    std::shared_ptr<Sprite> icon = renderer.renderIcon(*stage, kIconSize, viewFor(weapon));
    engine.destroyImmediate(stage);
    return icon;
}

} // namespace

std::vector<std::shared_ptr<const Sprite>> weaponIcons(Engine& engine, const WeaponCatalogue& catalogue,
                                                       const std::vector<Ref<GameObject>>& templates) {
    std::vector<std::shared_ptr<const Sprite>> icons(templates.size());
    auto* renderer = engine.service<Renderer>();
    for (size_t i = 0; i < templates.size() && i < catalogue.weapons.size(); ++i) {
        GameObject* model = templates[i].get();
        if (!model) continue;
        const std::string path = "icons/" + catalogue.weapons[i].id;
        icons[i] = engine.resources().load<Sprite>(path);
        if (icons[i] || !renderer) continue;
        const WeaponEntry& weapon = catalogue.weapons[i];
        icons[i] = weapon.launcher.kind == "prop" && weapon.projectile
                       ? propIcon(engine, *renderer, *model, weapon)
                       : renderer->renderIcon(*model, kIconSize, viewFor(weapon));
        engine.resources().addAsset(path, icons[i]);
    }
    return icons;
}

} // namespace content
