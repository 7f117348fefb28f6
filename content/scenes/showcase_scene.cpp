#include "content/scenes/showcase_scene.h"

#include "content/models/model_builder.h"
#include "content/scenes/range_room.h"
#include "content/scenes/showcase_character.h"
#include "content/scenes/showcase_hats.h"
#include "content/scenes/showcase_props.h"
#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/scene_names.h"
#include "game/core/tags.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_extra_texts.h"
#include "game/services/scene_link.h"

namespace content {

using namespace engine;

namespace {

const glm::vec3 kCameraPosition{0.0f, 1.6f, 5.6f};
const glm::vec3 kCameraLooksAt{0.0f, 1.0f, 0.0f};
// The camera looks down -z; +x is its left.
const glm::vec3 kHatStation{0.0f, 0.0f, 0.0f};
const glm::vec3 kCharacterStation{-2.8f, 0.0f, 0.0f};
const glm::vec3 kPropStation{2.8f, 0.0f, 0.0f};

// Top right, as the battle's and the shop's ways back.
void buildBackButton(UiBuilder& ui, GameObject* canvas) {
    GameObject* back = ui.button(canvas, "btnBack", {1, 0}, {-24, 18}, {220, 64}, hexColor(0xD9822B), "Back", 30);
    Text* label = back->findChild("Text")->getComponent<Text>();
    label->bestFit = true;
    label->minFontSize = 12;
    label->rectTransform()->sizeDelta = {-24, 0};
    label->gameObject().addComponent<game::LocalisedLabel>()->key = std::string(game::menu_extra_texts::kBack);
    auto* link = back->addComponent<game::SceneLink>();
    link->sceneName = game::scene_names::menu;
    back->getComponent<Button>()->onClick.add(*link, "Open");
    canvas->addComponent<KeyShortcut>()->target = back->getComponent<Button>();
    // Left and right turn the props' turntable here; up and down step through the buttons.
    canvas->addComponent<FocusScope>()->horizontalArrows = false;
}

} // namespace

ShowcaseLayout buildShowcaseLayout(Engine& engine) {
    ShowcaseLayout layout;
    layout.camera = engine.createObject("Main Camera");
    layout.camera->setTag(game::tags::MainCamera);
    layout.camera->transform().setPosition(kCameraPosition);
    layout.camera->transform().lookAt(kCameraLooksAt);
    layout.camera->addComponent<Camera>()->fieldOfView = 50.0f;
    buildRangeRoom(engine);
    // The range is made for a camera that looks straight at its wall; one that turns to the stations
    // at the sides sees past its ends and over it. The showcase carries the wall and the floor on in
    // their colours behind and under the range's own, so a turn never shows the void.
    addPrimitive(engine, nullptr, "Backdrop", PrimitiveShape::Box, {0, 6.5f, -4.25f}, {0, 0, 0}, {90, 15, 0.1f},
                 {hexColor(0x6E8B74), 0.05f, 8.0f, {}, false});
    addPrimitive(engine, nullptr, "FloorBeyond", PrimitiveShape::Box, {0, -0.06f, 0}, {0, 0, 0}, {90, 0.1f, 90},
                 {hexColor(0x9C7650), 0.1f, 16.0f, {}, false});
    auto station = [&engine](const char* name, glm::vec3 position) {
        GameObject* s = engine.createObject(name);
        s->transform().setPosition(position);
        return s;
    };
    layout.hatStation = station("HatStation", kHatStation);
    layout.characterStation = station("CharacterStation", kCharacterStation);
    layout.propStation = station("PropStation", kPropStation);

    UiBuilder ui(engine);
    layout.canvas = ui.canvas("Canvas");
    buildBackButton(ui, layout.canvas);
    return layout;
}

void buildShowcaseScene(Engine& engine) {
    const ShowcaseLayout layout = buildShowcaseLayout(engine);
    buildHatShowcase(engine, layout);
    buildShowcaseProps(engine, layout);
    buildShowcaseCharacter(engine, layout);
}

} // namespace content
