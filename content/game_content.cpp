#include "content/game_content.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/effects/coin_effect.h"
#include "content/scenes/battle_scene.h"
#include "content/scenes/scene_names.h"
#include "content/sounds/synth.h"
#include "engine/core/engine.h"

#include <memory>
#include <variant>

namespace content {

using namespace engine;

namespace {

// Clips live in the resource store under "sounds/" + their name.
void addClip(Engine& engine, const ClipPtr& clip) {
    engine.resources().addAudioClip("sounds/" + clip->name, clip);
}

} // namespace

const char* firstSceneName() { return scene_names::battle; }

bool registerGameContent(Engine& engine, std::string& error) {
    auto loaded = loadAccessoryCatalogue(accessoryCataloguePath());
    if (auto* message = std::get_if<std::string>(&loaded)) {
        error = *message;
        return false;
    }
    auto accessories = std::make_shared<const AccessoryCatalogue>(std::get<AccessoryCatalogue>(std::move(loaded)));

    for (const ClipPtr& clip : makeHitClips()) addClip(engine, clip);
    for (const ClipPtr& clip :
         {makeShotClip(), makeFlameClip(), makeLaserClip(), makeCoinClip(), makeClickClip(), makeMusicLoop()})
        addClip(engine, clip);

    engine.resources().registerTemplate("FX/coin", [](Engine& e) { return buildCoinEffect(e); });
    engine.registerScene(scene_names::battle, [accessories](Engine& e) { buildBattleScene(e, *accessories); });
    return true;
}

} // namespace content
