#include "content/weapons/weapon_templates.h"

#include "content/weapons/gun_models.h"
#include "content/weapons/projectile_templates.h"
#include "content/weapons/weapon_effects.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/weapons/gun.h"

namespace content {

using namespace engine;

namespace {

glm::vec3 hitColor(ProjectileKind kind) {
    switch (kind) {
    case ProjectileKind::Bullet:
        return {1.0f, 0.85f, 0.45f};
    case ProjectileKind::Fire:
        return {1.0f, 0.55f, 0.1f};
    case ProjectileKind::Light:
        return {0.5f, 0.95f, 1.0f};
    }
    return glm::vec3(1.0f);
}

GameObject* buildWeapon(Engine& engine, const WeaponEntry& weapon) {
    const std::string path = weaponTemplatePath(weapon);
    Resources& resources = engine.resources();

    GameObject* root = engine.createTemplateRoot(weapon.name);
    GunModel model = buildGunModel(engine, *root, weapon.model);

    // Held guns follow the finger; on release the body turns dynamic and the gun drops.
    auto* body = root->addComponent<Rigidbody>();
    body->mass = 1.5f;
    body->isKinematic = true;
    auto* collider = root->addComponent<BoxCollider>();
    collider->center = model.colliderCenter;
    collider->size = model.colliderSize;

    // Copies are named after their weapon in plain words ("pistol projectile"): a "/" in an object's
    // name would make it unreachable by path.
    const glm::vec3 flash = model.muzzleColor;
    const glm::vec3 sparks = hitColor(weapon.projectile.kind);
    const std::string id = weapon.id;
    resources.registerTemplate(path + "/fxFire", [id, flash](Engine& e) {
        return buildMuzzleEffect(e, id + " muzzle flash", flash);
    });
    resources.registerTemplate(
        path + "/fxHit", [id, sparks](Engine& e) { return buildHitEffect(e, id + " hit sparks", sparks); });
    const ProjectileValues values = weapon.projectile;
    resources.registerTemplate(path + "/projectile", [path, id, values](Engine& e) {
        // Flames score through their trigger alone and leave no sparks.
        GameObject* fxHit =
            values.kind == ProjectileKind::Fire ? nullptr : e.resources().loadTemplate(path + "/fxHit");
        return buildProjectile(e, id + " projectile", values, fxHit);
    });

    auto* g = root->addComponent<game::gun>();
    g->atkCD = weapon.gun.atkCD;
    g->bullet = resources.loadTemplate(path + "/projectile");
    g->firePoint = &model.firePoint->transform();
    g->forceCount = weapon.gun.forceCount;
    g->piancha = weapon.gun.piancha;
    g->scoreAtk = weapon.gun.scoreAtk;
    g->fxFire = resources.loadTemplate(path + "/fxFire");
    return root;
}

} // namespace

std::string weaponTemplatePath(const WeaponEntry& weapon) {
    return "weapons/" + weapon.id;
}

std::vector<Ref<GameObject>> registerWeaponTemplates(Engine& engine, const WeaponCatalogue& catalogue) {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(catalogue.weapons.size());
    for (const WeaponEntry& weapon : catalogue.weapons) {
        const std::string path = weaponTemplatePath(weapon);
        if (!engine.resources().hasTemplate(path))
            engine.resources().registerTemplate(path, [weapon](Engine& e) { return buildWeapon(e, weapon); });
        roots.emplace_back(engine.resources().loadTemplate(path));
    }
    return roots;
}

} // namespace content
