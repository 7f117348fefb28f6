#include "content/ui/weapon_button_template.h"

#include "content/models/model_builder.h"
#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/btn_control.h"
#include "game/battle/weapon_button.h"
#include "game/core/tags.h"
#include "game/localisation/auto_fire_translate.h"

namespace content {

using namespace engine;

namespace {

constexpr float kAttackHeight = 88.0f;
constexpr float kGap = 4.0f;
constexpr float kAutoFireHeight = kWeaponButtonSize.y - kAttackHeight - kGap;
constexpr float kCorner = 12.0f;

// A sub-button: a rounded face at the card's top-left offset that takes presses (a Button, so the event
// system and the automation's `click` reach it) and does what its name says (btncontrol).
GameObject* subButton(UiBuilder& ui, GameObject* card, const char* name, glm::vec2 at, glm::vec2 size,
                      glm::vec3 color, float alpha) {
    GameObject* o = ui.panel(card, name, {0, 0}, at, size, color, alpha, kCorner);
    auto* button = o->addComponent<Button>();
    button->targetGraphic = o->getComponent<Image>();
    o->addComponent<game::btncontrol>();
    return o;
}

GameObject* buildWeaponButton(Engine& engine) {
    UiBuilder ui(engine);
    GameObject* card = engine.createTemplateRoot("weapon");
    auto* rt = card->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = kWeaponButtonSize;
    auto* weaponButton = card->addComponent<game::WeaponButton>();

    // The attack button: a light card whose colour turns green while its weapon is selected, with the
    // weapon's picture on it.
    GameObject* attack =
        subButton(ui, card, "btnAtkObj", {0, 0}, {kWeaponButtonSize.x, kAttackHeight}, glm::vec3(1.0f), 1.0f);
    attack->setTag(game::tags::btnAtkObj);
    Image* icon = ui.image(attack, "Icon", {0.5f, 0.5f}, {0, 0}, {kWeaponButtonSize.x - 8, kAttackHeight - 8},
                           glm::vec3(1.0f));
    icon->preserveAspect = true;

    // The unlock button lies over the attack button of a locked weapon: a dark veil, through which the
    // weapon shows faintly, with the price beside a coin along its foot.
    GameObject* unlock = subButton(ui, card, "btnUnlock", {0, 0}, {kWeaponButtonSize.x, kAttackHeight},
                                   hexColor(0x17110C), 0.78f);
    ui.image(unlock, "coin", {0, 1}, {8, -9}, {20, 20}, hexColor(0xF2C230), 10.0f);
    // Beside the coin, so that five digits never run into it.
    Text* price = ui.text(unlock, "piece", "0", 18, hexColor(0xFFE08A), TextAnchor::MiddleLeft, 32, 2);
    price->fontStyle = FontStyle::Bold;
    price->wrap = false;
    auto* priceRect = price->gameObject().getComponent<RectTransform>();
    priceRect->anchorMin = {0, 1};
    priceRect->anchorMax = {1, 1};
    priceRect->pivot = {0.5f, 1};
    priceRect->sizeDelta = {-34, 30};
    priceRect->anchoredPosition = {15, -4};

    // The auto-fire button under the card; while its run lasts its label is off and the countdown
    // shows in its place.
    const glm::vec2 autoFireAt{0, kAttackHeight + kGap};
    const glm::vec2 autoFireSize{kWeaponButtonSize.x, kAutoFireHeight};
    GameObject* autoFire =
        subButton(ui, card, "btnAutoFire", autoFireAt, autoFireSize, hexColor(0xE0632A), 1.0f);
    autoFire->setTag(game::tags::btnAutoFire);
    Text* label =
        ui.text(autoFire, "Text", "Auto Fire", 12, hexColor(0xFFF6E8), TextAnchor::MiddleCenter, 2, 2);
    label->fontStyle = FontStyle::Bold;
    label->lineSpacing = 0.9f;
    // Shrinks for the languages whose words are wider than the button ("Автоматическая" at 12).
    label->bestFit = true;
    label->minFontSize = 8;
    autoFire->addComponent<game::AutoFireTranslate>();

    GameObject* countdown = engine.createObject("timeText", card);
    auto* countdownRect = countdown->addComponent<RectTransform>();
    countdownRect->anchorMin = countdownRect->anchorMax = countdownRect->pivot = {0, 0};
    countdownRect->anchoredPosition = autoFireAt;
    countdownRect->sizeDelta = autoFireSize;
    auto* time = countdown->addComponent<Text>();
    time->fontSize = 20;
    time->fontStyle = FontStyle::Bold;
    time->color = glm::vec4(hexColor(0xFFF6E8), 1.0f);
    time->alignment = TextAnchor::MiddleCenter;
    time->wrap = false;
    time->raycastTarget = false; // the auto-fire button under it takes the presses

    weaponButton->ButtonAttack = attack;
    weaponButton->ButtonUnlock = unlock;
    weaponButton->ButtonAutoFire = autoFire;
    return card;
}

} // namespace

GameObject* weaponButtonTemplate(Engine& engine) {
    if (!engine.resources().hasTemplate(kWeaponButtonPath))
        engine.resources().registerTemplate(kWeaponButtonPath, buildWeaponButton);
    return engine.resources().loadTemplate(kWeaponButtonPath);
}

} // namespace content
