/*
 * Puts the scene together in two stages. The layout stage creates the camera and the canvas with
 * its background, icon, label and bar, and hands back pointers to the label and the bar's fill.
 * The scene stage then attaches the components that work on those two, so the layout by itself has
 * no behaviour.
 */
#include "content/scenes/loading_scene.h"

#include "content/models/model_builder.h"
#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/scene_names.h"
#include "game/core/tags.h"
#include "game/localisation/change_language_loading.h"
#include "game/services/loading_scene.h"
#include "game/services/reklamy.h"

namespace content {

using namespace engine;

LoadingLayout buildLoadingLayout(Engine& engine) {
    // The renderer draws the UI over a camera's picture; this one sees nothing and clears to the
    // background.
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag(game::tags::MainCamera);
    cam->addComponent<Camera>();

    UiBuilder ui(engine);
    GameObject* canvas = ui.canvas("Canvas");
    // Made with zero size because the stretch below gives it its extent.
    GameObject* background = ui.panel(canvas, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0}, hexColor(0x2B2118));
    background->getComponent<RectTransform>()->stretchToParent();
    ui.image(canvas, "coinIcon", {0.5f, 0.5f}, {0, -110}, {96, 96}, hexColor(0xF2C230), 48);

    LoadingLayout layout;
    // An invisible box (opacity 0) that only bounds the text.
    GameObject* labelBox =
        ui.panel(canvas, "LabelBox", {0.5f, 0.5f}, {0, 10}, {900, 70}, hexColor(0x2B2118), 0.0f);
    layout.label =
        ui.text(labelBox, "LoadingText", "Loading...", 40, hexColor(0xFFF4D6), TextAnchor::MiddleCenter);
    // A translation can be longer than the English text, so the size may drop from 40 to as low as
    // 20 to fit the box.
    layout.label->bestFit = true;
    layout.label->minFontSize = 20;
    // Offsets grow downwards from the centre: the label's box ends at 10 + 35 = 45 and the bar
    // starts at 80 - 13 = 67.
    layout.progressBar = ui.progressBar(canvas, "ProgressBar", {0.5f, 0.5f}, {0, 80}, {640, 26},
                                        hexColor(0x4A3A2C), hexColor(0xD9822B));
    return layout;
}

void buildLoadingScene(Engine& engine) {
    LoadingLayout layout = buildLoadingLayout(engine);
    GameObject* loader = engine.createObject("LoadingScene");
    auto* loading = loader->addComponent<game::LoadingScene>();
    loading->mainScene = game::scene_names::menu;
    loading->progressBar = layout.progressBar;
    // On an object of its own, apart from the loader and the canvas, because it outlives this
    // scene.
    engine.createObject("Reklamy")->addComponent<game::Reklamy>();
    // The label in the stored language; "Loading..." until the menu has chosen one.
    layout.label->gameObject().addComponent<game::changelanguageloading>()->TEXTY.emplace_back(layout.label);
}

} // namespace content
