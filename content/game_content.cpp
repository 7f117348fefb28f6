/*
 * Moves the prepared content into the engine and tells it how to build each scene. Data errors and
 * a bad start weapon are caught before anything is registered; after that come the clips, the
 * templates and finally the scenes. A failure in the weapon templates therefore returns with the
 * clips and the coin template already registered. The scene builders are stored as lambdas that
 * run later, so they own or share what they need from here.
 */
#include "content/game_content.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/content_preparation.h"
#include "content/effects/coin_effect.h"
#include "content/scenes/battle_scene.h"
#include "content/scenes/loading_scene.h"
#include "content/scenes/menu_scene.h"
#include "content/scenes/showcase_scene.h"
#include "content/weapons/weapon_templates.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/scene_names.h"

#include <memory>
#include <optional>
#include <variant>

namespace content {

using namespace engine;

namespace {

// Weapons and their projectiles let the pointer's ray through to the floor.
void ignoreRaycasts(GameObject* root) {
    // Accepts null so that the result of loadTemplate can be passed straight in.
    if (!root) return;
    for (Collider* c : root->getComponentsInChildren<Collider>(true))
        c->layer = PhysicsWorld::kIgnoreRaycastLayer;
}

// Clips live in the resource store under "sounds/" + their name, ready to play.
void addClip(Engine& engine, const ClipPtr& clip) {
    engine.resources().addAudioClip("sounds/" + clip->name, clip);
    // Without an audio service the clip is still stored under its name and only the device's
    // preparation is skipped.
    if (auto* audio = engine.service<AudioSystem>()) audio->device().prepare(clip);
}

} // namespace

const char* firstSceneName() {
    return game::scene_names::loading;
}

// Uses up `started`, whose take() works only once, so a second call needs another preparation or
// none. `error` is written only when the result is not Ok.
ContentStatus registerGameContent(Engine& engine, std::string& error, const GameOptions& options,
                                  ContentPreparation* started) {
    std::optional<ContentPreparation> own;
    // `own` stays empty when the caller brought a preparation; otherwise it is constructed here,
    // which starts the work that take() then waits for.
    ContentPreparation& preparation = started ? *started : own.emplace();
    auto taken = preparation.take();
    if (auto* message = std::get_if<std::string>(&taken)) {
        error = std::move(*message);
        return ContentStatus::BrokenData;
    }
    PreparedContent& prepared = std::get<PreparedContent>(taken);
    std::shared_ptr<const AccessoryCatalogue> accessories = prepared.accessories;
    std::shared_ptr<const WeaponCatalogue> weapons = prepared.weapons;
    // The negative test comes first, so the cast to size_t only sees valid values. With 5 weapons,
    // 5 is refused and the message says 0 to 4; the catalogue holds at least one weapon, so size()
    // - 1 cannot wrap.
    if (options.startWeapon < 0 || size_t(options.startWeapon) >= weapons->weapons.size()) {
        error = "weapon " + std::to_string(options.startWeapon) +
                " does not exist: the game has weapons 0 to " + std::to_string(weapons->weapons.size() - 1);
        return ContentStatus::BadOption;
    }

    for (const ClipPtr& clip : prepared.clips)
        addClip(engine, clip);

    engine.resources().registerTemplate("FX/coin", [](Engine& e) { return buildCoinEffect(e); });
    auto built = registerWeaponTemplates(engine, *weapons);
    if (auto* message = std::get_if<std::string>(&built)) {
        error = *message;
        return ContentStatus::BrokenData;
    }
    auto weaponTemplates = std::get<std::vector<Ref<GameObject>>>(std::move(built));
    // Runs after registerWeaponTemplates because it loads those templates by path. An entry
    // without a projectile block has no "/projectile" template to load.
    for (const WeaponEntry& w : weapons->weapons) {
        ignoreRaycasts(engine.resources().loadTemplate(weaponTemplatePath(w)));
        if (w.projectile)
            ignoreRaycasts(engine.resources().loadTemplate(weaponTemplatePath(w) + "/projectile"));
    }
    // `options` may refer to the temporary default argument, which is gone when the scene is
    // built, so the lambda captures a plain copy.
    int startWeapon = options.startWeapon;
    engine.registerScene(game::scene_names::battle,
                         [accessories, weapons, weaponTemplates, startWeapon](Engine& e) {
                             // BattleSetup receives raw pointers; the shared_ptr copies captured
                             // by the lambda keep both catalogues alive for as long as the scene
                             // stays registered.
                             BattleSetup setup;
                             setup.accessories = accessories.get();
                             setup.weapons = weapons.get();
                             setup.weaponTemplates = weaponTemplates;
                             setup.startWeapon = startWeapon;
                             buildBattleScene(e, setup);
                         });
    registerMenuTemplates(engine);
    engine.registerScene(game::scene_names::loading, [](Engine& e) { buildLoadingScene(e); });
    engine.registerScene(game::scene_names::menu,
                         [accessories](Engine& e) { buildMenuScene(e, *accessories); });
    engine.registerScene(game::scene_names::showcase, [](Engine& e) { buildShowcaseScene(e); });
    return ContentStatus::Ok;
}

} // namespace content
