/*
 * Turns catalogue entries into templates held by the engine's resource store, then lets each
 * launcher check its entry against what was built. Each template follows one pattern: register a
 * builder under a path unless the path is taken, then load that path. The builders capture copies,
 * because the store keeps them after the registering call has returned. Building a weapon's root
 * also registers and loads its effects and projectile, so the launcher's builder receives finished
 * parts.
 */
#include "content/weapons/weapon_templates.h"

#include "engine/core/engine.h"
#include "game/battle/auto_fire_cd.h"
#include "game/weapons/weapon_item.h"

namespace content {

using namespace engine;

namespace {

// An effect template under `path`, when the block chose one.
GameObject* effectTemplate(Engine& engine, const WeaponKinds& kinds, const std::string& id,
                           const std::string& path, const EffectChoice* choice) {
    if (!choice) return nullptr;
    const EffectKind* kind = kinds.effect(choice->effect);
    // An effect name with no kind, or a kind with no builder, ends like an effect that was not
    // chosen: the weapon simply has none.
    if (!kind || !kind->build) return nullptr;
    // The first registration of a path stays, so a different colour passed later for the same path
    // is not picked up.
    if (!engine.resources().hasTemplate(path)) {
        std::string name = id + " " + kind->title;
        auto build = kind->build;
        glm::vec3 color = choice->color;
        engine.resources().registerTemplate(
            path, [build, name, color](Engine& e) { return build(e, name, color); });
    }
    return engine.resources().loadTemplate(path);
}

GameObject* projectileTemplate(Engine& engine, const WeaponKinds& kinds, const WeaponEntry& weapon) {
    if (!weapon.projectile) return nullptr;
    const ProjectileKind* kind = kinds.projectile(weapon.projectile->kind);
    if (!kind || !kind->build) return nullptr;
    const std::string path = weaponTemplatePath(weapon);
    GameObject* fxHit =
        effectTemplate(engine, kinds, weapon.id, path + "/fxHit", weapon.projectile->values.effect("fxHit"));
    if (!engine.resources().hasTemplate(path + "/projectile")) {
        // Copies are named after their weapon in plain words ("pistol projectile"): a "/" in an object's
        // name would make it unreachable by path.
        std::string name = weapon.id + " projectile";
        auto build = kind->build;
        KindValues values = weapon.projectile->values;
        // The builder holds the effect as a Ref and asks for the pointer only when it runs.
        Ref<GameObject> hit(fxHit);
        engine.resources().registerTemplate(path + "/projectile", [build, name, values, hit](Engine& e) {
            return build(e, name, values, hit.get());
        });
    }
    return engine.resources().loadTemplate(path + "/projectile");
}

GameObject* buildWeapon(Engine& engine, const WeaponKinds& kinds, const WeaponEntry& weapon) {
    const LauncherKind* launcher = kinds.launcher(weapon.launcher.kind);
    const ModelKind* model = kinds.model(weapon.model);
    GameObject* root = engine.createTemplateRoot(weapon.name);
    root->addComponent<game::WeaponItem>()->Category = weapon.category;
    // A gun-category weapon can be put on an auto-fire spot, whose run its copy times itself.
    if (weapon.category == game::WeaponCategory::Gun) root->addComponent<game::autoFireCD>();
    const BuiltModel built = model && model->build ? model->build(engine, *root) : BuiltModel{};
    const std::string path = weaponTemplatePath(weapon);
    // The braces evaluate from left to right, so the projectile and its hit effect come before the
    // launcher's own effects. Both hit effects use the path ending in "/fxHit": if an entry gave
    // both, the projectile's would be registered first and the launcher would get that one too.
    // The parts refer to the entry, root and model instead of copying them, so a launcher must not
    // keep them after its build returns.
    LauncherParts parts{
        weapon,
        *root,
        built,
        projectileTemplate(engine, kinds, weapon),
        effectTemplate(engine, kinds, weapon.id, path + "/fxFire", weapon.launcher.values.effect("fxFire")),
        effectTemplate(engine, kinds, weapon.id, path + "/fxHit", weapon.launcher.values.effect("fxHit"))};
    if (launcher && launcher->build) launcher->build(engine, parts);
    return root;
}

} // namespace

std::string weaponTemplatePath(const WeaponEntry& weapon) {
    return "weapons/" + weapon.id;
}

std::variant<std::vector<Ref<GameObject>>, std::string>
registerWeaponTemplates(Engine& engine, const WeaponCatalogue& catalogue, const WeaponKinds& kinds) {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(catalogue.weapons.size());
    for (std::size_t i = 0; i < catalogue.weapons.size(); ++i) {
        const WeaponEntry& weapon = catalogue.weapons[i];
        const std::string path = weaponTemplatePath(weapon);
        if (!engine.resources().hasTemplate(path))
            engine.resources().registerTemplate(
                path, [kinds, weapon](Engine& e) { return buildWeapon(e, kinds, weapon); });
        roots.emplace_back(engine.resources().loadTemplate(path));

        const LauncherKind* launcher = kinds.launcher(weapon.launcher.kind);
        // Skipping comes after the root is stored, so roots[i] still belongs to weapons[i] when
        // there is nothing to check.
        if (!launcher || !launcher->check) continue;
        // This path is registered while the weapon's root is built, so the root has to be loaded
        // first.
        GameObject* projectile =
            weapon.projectile ? engine.resources().loadTemplate(path + "/projectile") : nullptr;
        const ProjectileKind* projectileKind =
            weapon.projectile ? kinds.projectile(weapon.projectile->kind) : nullptr;
        std::vector<ValueProblem> problems = launcher->check(weapon, projectile, projectileKind);
        // Only the first problem is reported, and it ends the whole run: "gun.scoreAtk" in the
        // second entry reads as the file's name, then "weapons[1].gun.scoreAtk" and the problem.
        if (!problems.empty())
            return catalogue.file + ": weapons[" + std::to_string(i) + "]." + problems.front().path + ": " +
                   problems.front().problem;
    }
    return roots;
}

} // namespace content
