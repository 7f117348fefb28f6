#include "content/scenes/showcase_tour.h"

#include "content/models/model_builder.h"
#include "content/scenes/showcase_scene.h"
#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/showcase/nav_manager.h"
#include "game/showcase/swap_cam_e.h"

#include <string>

namespace content {

using namespace engine;

namespace {

// The camera's points, above each station where its exhibit stands: the hats first, where the
// camera looks when the scene opens, then the character on its right, then the props on its left.
void buildCameraTurns(Engine& engine, const ShowcaseLayout& layout) {
    auto* swap = layout.camera->addComponent<game::SwapCamE>();
    const struct {
        GameObject* station;
        float height;
    } points[] = {{layout.hatStation, 1.0f}, {layout.characterStation, 1.0f}, {layout.propStation, 0.8f}};
    for (const auto& p : points) {
        GameObject* point =
            engine.createObject("LookObjects" + std::to_string(swap->LookObjects.size()), p.station);
        point->transform().setLocalPosition({0, p.height, 0});
        swap->LookObjects.push_back(&point->transform());
    }
    // "Next Prop" at 170, 70, 150 × 30: beside the cap switcher's buttons (x 10, 150 wide), as wide,
    // and high enough that every station's view has only the wall behind it. Lower down, on the
    // character's view, the hats' 3D buttons would take the same press.
    swap->x = 17;
    swap->y = 1;
    swap->b = 3;
    swap->c = 1;
}

struct PanelText {
    const char* title;
    const char* body;
};

// One panel per station, in the order the camera visits them.
const PanelText kPanels[] = {
    {"Hats", "Fifty hats, three colourways each, on a dummy with eight poses. \u25C0 \u25B6 by its name "
             "change the hat, Wear 1 to 3 the colourway, Pose the pose; hold a turning block to turn it."},
    {"Dressed character", "A skinned character walks in place in clothes that follow its bones. "
                          "Change cap, top left, swaps its cap."},
    {"Moving props", "\u2190 \u2192 change what the turntable shows: a fan, a top, a globe. Hold Q or E "
                     "to roll the plane, Z to turn it round. A and D slide the crate 20\u00A0m. The "
                     "pendulum swings on 60 physics steps a second."},
};

// A rect that only places what it holds: drawn clear, and it takes no pointer.
GameObject* holder(UiBuilder& ui, GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    GameObject* o = ui.panel(parent, std::move(name), anchor, offset, size, glm::vec3(0.0f), 0.0f);
    o->getComponent<Image>()->raycastTarget = false;
    return o;
}

void buildInfoPanels(Engine& engine, const ShowcaseLayout& layout) {
    UiBuilder ui(engine);
    GameObject* bar = holder(ui, layout.canvas, "InfoPanels", {0.5f, 1.0f}, {0, -16}, {760, 118});
    auto* nav = bar->addComponent<game::NavManager>();
    int n = 0;
    for (const PanelText& p : kPanels) {
        GameObject* panel = ui.panel(bar, "panels" + std::to_string(n), {0.5f, 0.5f}, {0, 0}, {640, 118},
                                     hexColor(0x1E1B18), 0.86f, 14.0f);
        GameObject* title = holder(ui, panel, "Title", {0.5f, 0.0f}, {0, 8}, {600, 30});
        Text* t = ui.text(title, "Text", p.title, 24, hexColor(0xF2C14E), TextAnchor::MiddleCenter);
        t->bestFit = true;
        GameObject* body = holder(ui, panel, "Body", {0.5f, 1.0f}, {0, -8}, {600, 74});
        Text* b = ui.text(body, "Text", p.body, 17, hexColor(0xF4F1E8), TextAnchor::MiddleCenter);
        b->bestFit = true;
        b->minFontSize = 12;
        panel->setActive(n == 0); // NavManager shows the first and hides each one it leaves
        nav->panels.push_back(panel);
        ++n;
    }
    // Each side of the panel: the operation it calls is its name.
    const struct {
        const char* name;
        glm::vec2 anchor;
        const char* label;
    } buttons[] = {{"PrevPanel", {0.0f, 0.5f}, "\u25C0"}, {"NextPanel", {1.0f, 0.5f}, "\u25B6"}};
    for (const auto& b : buttons) {
        GameObject* o = ui.button(bar, b.name, b.anchor, {0, 0}, {52, 118}, hexColor(0xD9822B), b.label, 28);
        o->getComponent<Button>()->onClick.add(*nav, b.name);
    }
}

} // namespace

void buildShowcaseTour(Engine& engine, const ShowcaseLayout& layout) {
    buildCameraTurns(engine, layout);
    buildInfoPanels(engine, layout);
}

} // namespace content
