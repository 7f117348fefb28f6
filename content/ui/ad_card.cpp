#include "content/ui/ad_card.h"

#include "content/ui/ad_card_tips.h"
#include "content/ui/ui_builder.h"
#include "engine/ads/local_ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "game/core/prefs_keys.h"
#include "game/services/interstitial_card.h"

namespace content {

using namespace engine;

GameObject* buildAdCard(Engine& engine, int tip) {
    const AdCardTip& shown = adCardTip(tip, engine.prefs().getInt(game::prefs_keys::lang, 0));
    UiBuilder ui(engine);
    GameObject* canvas = ui.canvas("AdCard", 100); // above every scene's own canvases
    GameObject* backdrop =
        ui.panel(canvas, "AdBackdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.09f}, 0.94f);
    // The whole screen, whatever its shape and the interface size.
    backdrop->getComponent<RectTransform>()->stretchToParent();
    GameObject* card =
        ui.panel(backdrop, "AdPanel", {0.5f, 0.5f}, {0, 0}, {760, 420}, {0.16f, 0.19f, 0.26f}, 1.0f, 24.0f);
    GameObject* heading =
        ui.panel(card, "AdHeading", {0.5f, 0.0f}, {0, 40}, {680, 60}, {0.16f, 0.19f, 0.26f});
    ui.text(heading, "AdTitle", shown.title, 40, {1.0f, 0.84f, 0.35f}, TextAnchor::MiddleCenter);
    GameObject* body = ui.panel(card, "AdBody", {0.5f, 0.5f}, {0, 10}, {660, 180}, {0.16f, 0.19f, 0.26f});
    ui.text(body, "AdText", shown.text, 28, {0.93f, 0.94f, 0.97f}, TextAnchor::MiddleCenter, 10, 10);
    GameObject* close =
        ui.button(card, "CloseAdCard", {1.0f, 0.0f}, {-44, 44}, {64, 64}, {0.75f, 0.22f, 0.2f}, "✕", 32);

    close->setActive(false); // hidden from the card's first drawn frame; the card shows it after its delay
    auto* behaviour = canvas->addComponent<game::InterstitialCard>();
    behaviour->closeButton = close;
    close->getComponent<Button>()->onClick.add(*behaviour, "CloseAdCard");
    // Escape closes the card once its close button shows; until then the card keeps the key from the
    // scene behind it, whose Escape would leave the battle or close a window the player cannot see.
    canvas->addComponent<KeyShortcut>()->target = close->getComponent<Button>();
    canvas->addComponent<FocusScope>()->modal = true; // nor do the arrows reach the scene behind it
    return canvas;
}

void installAdCard(Engine& engine) {
    auto* ads = engine.service<LocalAdService>();
    if (!ads) return;
    ads->setPresenter([&engine] { buildAdCard(engine, engine.random().range(0, adCardTipCount())); });
}

} // namespace content
