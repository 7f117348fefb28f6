#include "content/scenes/showcase_character.h"

#include "content/models/character_model.h"
#include "content/models/model_builder.h"
#include "content/scenes/showcase_scene.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/showcase/change_cap.h"
#include "game/showcase/enable_mesh.h"
#include "game/showcase/fgc_add_item.h"

namespace content {

using namespace engine;

namespace {
// Turned towards the camera, a little past it, so that the stride shows from the side.
constexpr float kCharacterYaw = 52.0f;
} // namespace

void buildShowcaseCharacter(Engine& engine, const ShowcaseLayout& layout) {
    GameObject* station = layout.characterStation;
    addPrimitive(engine, station, "Plinth", PrimitiveShape::Cylinder, {0, 0.02f, 0}, {0, 0, 0},
                 {1.1f, 0.04f, 1.1f}, {.color = hexColor(0x6B7A8F), .specular = 0.1f});
    CharacterParts character = buildCharacter(
        engine, "Character", station->transform().position() + glm::vec3(0, 0.04f, 0), kCharacterYaw);
    character.root->setParent(station, true);

    auto* dresser = character.root->addComponent<game::FGC_addItem>();
    dresser->addItem1 = buildShirtTemplate(engine);
    dresser->addItem2 = buildTrousersTemplate(engine);

    // The Main Camera belongs to the station switcher, and the scene draws one camera, so the cap
    // switcher gets no camera of its own to steer: it shows only its "Change cap" button here.
    auto* switcher = character.capPoint->addComponent<game::ChangeCap>();
    for (GameObject* cap : buildCapTemplates(engine))
        switcher->caps.push_back(cap);
    switcher->referenceCap = engine.instantiate(*switcher->caps.front().get(), character.capPoint);

    // Where caps sit, seen while building the scene and hidden in play.
    GameObject* marker =
        addPrimitive(engine, character.capPoint, "CapMarker", PrimitiveShape::Sphere, {0, 0, 0}, {0, 0, 0},
                     glm::vec3(0.05f), {.color = hexColor(0xFF00FF), .castShadows = false});
    marker->addComponent<game::EnableMesh>()->enabled = false;
}

} // namespace content
