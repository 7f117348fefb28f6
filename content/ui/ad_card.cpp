#include "content/ui/ad_card.h"

#include "content/ui/ui_builder.h"
#include "engine/ads/local_ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/services/interstitial_card.h"

#include <iterator>

namespace content {

using namespace engine;

namespace {

struct Tip {
    const char* title;
    const char* text;
};

// The cards advertise nothing but the game itself.
constexpr Tip kTips[] = {
    {"The Tank", "Place the tank marker on the floor: a tank drives up and shells the dummy."},
    {"Auto-fire",
     "An unlocked gun can fire on its own from an auto-fire spot: press the button on its icon."},
    {"The Bow", "Hold the bow down to keep the arrows flying; lift your finger to drop it."},
    {"Hats and helmets", "Dress the dummy in the menu: every accessory you buy is worn in the battle too."},
    {"Loot boxes", "A loot box hands out accessories by chance, from the basic to the unique."},
    {"The Knife", "A knife is thrown where you touch the floor: aim for the head."},
};

} // namespace

GameObject* buildAdCard(Engine& engine, int tip) {
    const Tip& shown = kTips[size_t(tip % int(std::size(kTips)) + int(std::size(kTips))) % std::size(kTips)];
    UiBuilder ui(engine);
    GameObject* canvas = ui.canvas("AdCard", 100); // above every scene's own canvases
    GameObject* backdrop =
        ui.panel(canvas, "AdBackdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.09f}, 0.94f);
    GameObject* card =
        ui.panel(backdrop, "AdPanel", {0.5f, 0.5f}, {0, 0}, {760, 420}, {0.16f, 0.19f, 0.26f}, 1.0f, 24.0f);
    GameObject* heading =
        ui.panel(card, "AdHeading", {0.5f, 0.0f}, {0, 40}, {680, 60}, {0.16f, 0.19f, 0.26f});
    ui.text(heading, "AdTitle", shown.title, 40, {1.0f, 0.84f, 0.35f}, TextAnchor::MiddleCenter);
    GameObject* body = ui.panel(card, "AdBody", {0.5f, 0.5f}, {0, 10}, {660, 180}, {0.16f, 0.19f, 0.26f});
    ui.text(body, "AdText", shown.text, 28, {0.93f, 0.94f, 0.97f}, TextAnchor::MiddleCenter, 10, 10);
    GameObject* close =
        ui.button(card, "CloseAdCard", {1.0f, 0.0f}, {-44, 44}, {64, 64}, {0.75f, 0.22f, 0.2f}, "X", 32);

    auto* behaviour = canvas->addComponent<game::InterstitialCard>();
    behaviour->closeButton = close;
    close->getComponent<Button>()->onClick.add(*behaviour, "CloseAdCard");
    return canvas;
}

void installAdCard(Engine& engine) {
    auto* ads = engine.service<LocalAdService>();
    if (!ads) return;
    ads->setPresenter([&engine] { buildAdCard(engine, engine.random().range(0, int(std::size(kTips)))); });
}

} // namespace content
