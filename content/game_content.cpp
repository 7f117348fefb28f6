#include "content/game_content.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/effects/coin_effect.h"
#include "content/scenes/battle_scene.h"
#include "content/sounds/synth.h"
#include "content/weapons/weapon_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/scene_names.h"

#include <future>
#include <memory>
#include <variant>

namespace content {

using namespace engine;

namespace {

// Weapons and their projectiles let the pointer's ray through to the floor.
void ignoreRaycasts(GameObject* root) {
    if (!root) return;
    for (Collider* c : root->getComponentsInChildren<Collider>(true))
        c->layer = PhysicsWorld::kIgnoreRaycastLayer;
}

// Clips live in the resource store under "sounds/" + their name.
void addClip(Engine& engine, const ClipPtr& clip) {
    engine.resources().addAudioClip("sounds/" + clip->name, clip);
}

} // namespace

const char* firstSceneName() {
    return game::scene_names::battle;
}

ContentStatus registerGameContent(Engine& engine, std::string& error, const GameOptions& options) {
    // The music loop is two thirds of the start-up's synthesis: it is made on a second thread while
    // the catalogues are read and the other sounds are made (on this thread when none can start).
    std::future<ClipPtr> music = std::async(std::launch::async | std::launch::deferred, makeMusicLoop);
    auto loaded = loadAccessoryCatalogue(accessoryCataloguePath());
    if (auto* message = std::get_if<std::string>(&loaded)) {
        error = *message;
        return ContentStatus::BrokenData;
    }
    auto accessories =
        std::make_shared<const AccessoryCatalogue>(std::get<AccessoryCatalogue>(std::move(loaded)));
    auto weaponsLoaded = loadWeaponCatalogue(weaponCataloguePath());
    if (auto* message = std::get_if<std::string>(&weaponsLoaded)) {
        error = *message;
        return ContentStatus::BrokenData;
    }
    auto weapons =
        std::make_shared<const WeaponCatalogue>(std::get<WeaponCatalogue>(std::move(weaponsLoaded)));
    if (options.startWeapon < 0 || size_t(options.startWeapon) >= weapons->weapons.size()) {
        error = "weapon " + std::to_string(options.startWeapon) +
                " does not exist: the game has weapons 0 to " + std::to_string(weapons->weapons.size() - 1);
        return ContentStatus::BadOption;
    }

    for (const ClipPtr& clip : makeHitClips())
        addClip(engine, clip);
    for (const ClipPtr& clip :
         {makeShotClip(), makeFlameClip(), makeLaserClip(), makeCoinClip(), makeClickClip(), music.get()})
        addClip(engine, clip);

    engine.resources().registerTemplate("FX/coin", [](Engine& e) { return buildCoinEffect(e); });
    auto built = registerWeaponTemplates(engine, *weapons);
    if (auto* message = std::get_if<std::string>(&built)) {
        error = *message;
        return ContentStatus::BrokenData;
    }
    auto weaponTemplates = std::get<std::vector<Ref<GameObject>>>(std::move(built));
    for (const WeaponEntry& w : weapons->weapons) {
        ignoreRaycasts(engine.resources().loadTemplate(weaponTemplatePath(w)));
        if (w.projectile)
            ignoreRaycasts(engine.resources().loadTemplate(weaponTemplatePath(w) + "/projectile"));
    }
    int startWeapon = options.startWeapon;
    engine.registerScene(game::scene_names::battle,
                         [accessories, weapons, weaponTemplates, startWeapon](Engine& e) {
                             BattleSetup setup;
                             setup.accessories = accessories.get();
                             setup.weapons = weapons.get();
                             setup.weaponTemplates = weaponTemplates;
                             setup.startWeapon = startWeapon;
                             buildBattleScene(e, setup);
                         });
    return ContentStatus::Ok;
}

} // namespace content
