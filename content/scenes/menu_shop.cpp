#include "content/scenes/menu_shop.h"

#include "content/models/model_builder.h"
#include "content/scenes/menu_scene.h"
#include "content/ui/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_extra_texts.h"
#include "game/menu/banner_pop.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/shop_category_button.h"
#include "game/services/free_coin.h"

#include <array>
#include <string>

namespace content {

using namespace engine;

namespace {

const glm::vec3 kPanelColor = hexColor(0x2B2118);
const glm::vec3 kAccent = hexColor(0xD9822B);
const glm::vec3 kButtonColor = hexColor(0x4A3A2C);
const glm::vec3 kBuyColor = hexColor(0x3FA34D);
const glm::vec3 kLight = hexColor(0xFFF4D6);
const glm::vec3 kCoin = hexColor(0xF2C230);

constexpr int kScreens = 3;
constexpr int kTypesPerScreen = 6;

// Text slots of the labels the shop gives a place: each screen's Buy and Select labels, the no-money
// warning, and the texts read when they are shown: the Buy labels (which the Buy buttons mirror)
// and the messages.
namespace slot {
constexpr std::array<int, kScreens> kBuy{15, 40, 41};
constexpr std::array<int, kScreens> kSelect{21, 38, 39};
constexpr int kNoMoney = 13;
constexpr std::array<int, 7> kReadAtTheMoment{15, 40, 41, 22, 58, 59, 60};
} // namespace slot

// The browser sits right of the dummy: the Buy or Select button between the two arrows that step
// through the type's accessories, and under it, on the first screen, the parts catalogue. It keeps
// its distance from the row of category buttons at the bottom, so that a large interface size, whose
// screen is shorter, moves it up rather than into the row.
constexpr glm::vec2 kBuyButton{300, 160};
constexpr glm::vec2 kBuyOffset{-104, -270}; // its bottom right corner from the screen's bottom right
constexpr glm::vec2 kStepButton{72, 110};
constexpr float kLabelMargin = 12; // between a label and its button's edge
constexpr float kPriceIndent = 38; // the price's left edge from the button's middle

Text* labelOf(GameObject* button) {
    return button->findChild("Text")->getComponent<Text>();
}

GameObject* button(UiBuilder& ui, GameObject* parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 offset, glm::vec2 size, glm::vec3 color, const std::string& label,
                   int fontSize) {
    GameObject* b = ui.button(parent, name, anchor, offset, size, color, label, fontSize);
    Text* t = labelOf(b);
    t->bestFit = true;
    t->minFontSize = 12;
    t->rectTransform()->sizeDelta = {-16, 0};
    return b;
}

void bind(GameObject* control, Component& target, const char* method, Variant argument = {}) {
    control->getComponent<Button>()->onClick.add(target, method, std::move(argument));
}

void bindShow(GameObject* control, GameObject* shown, bool show) {
    control->getComponent<Button>()->onClick.add(shown->transform(), "setActive", show);
}

// The Buy button: the accessory's picture on the left, the label and the price with a coin on the right.
GameObject* buyButton(UiBuilder& ui, GameObject* screen) {
    GameObject* b = button(ui, screen, "BuyButton", {1, 1}, kBuyOffset, kBuyButton, kBuyColor, "", 34);
    Image* icon = ui.image(b, "Image", {0, 0.5f}, {12, 0}, {136, 136}, glm::vec3(1.0f), 12);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The label and the price keep clear of the button's rounded right edge, as every label of the
    // menu does.
    RectTransform* label = labelOf(b)->rectTransform();
    label->setAnchors({0.5f, 0.5f}, {1, 0.96f});
    label->sizeDelta = {-2 * kLabelMargin, 0};
    labelOf(b)->fontStyle = FontStyle::Bold;
    labelOf(b)->minFontSize = 14;
    Text* price = ui.text(b, "pieceText", "", 30, kLight, TextAnchor::MiddleLeft);
    price->bestFit = true;
    price->minFontSize = 14;
    RectTransform* rt = price->rectTransform();
    rt->setAnchors({0.5f, 0.08f}, {1, 0.5f});
    rt->sizeDelta = {-(kPriceIndent + kLabelMargin), 0}; // room on the left for the coin
    rt->anchoredPosition = {(kPriceIndent - kLabelMargin) / 2, 0};
    Image* coin = ui.image(&price->gameObject(), "coinIcon", {0, 0.5f}, {-32, 0}, {26, 26}, kCoin, 13);
    coin->raycastTarget = false;
    return b;
}

// Three parts the dummy can be fitted with, each on the part of its body it sits on.
struct PartModel {
    const char* bone;
    int price;
    std::vector<std::pair<PrimitiveShape, std::array<glm::vec3, 2>>> pieces; // position, scale
    glm::vec3 color;
};

// Drawn once per engine by the renderer's icon interface, like the accessories' pictures.
std::shared_ptr<const Sprite> partIcon(Engine& engine, GameObject& part, size_t index) {
    const std::string path = "icons/parts/" + std::to_string(index);
    if (auto icon = engine.resources().load<Sprite>(path)) return icon;
    auto* renderer = engine.service<Renderer>();
    if (!renderer) return nullptr;
    IconView view;
    view.viewDirection = {-0.35f, -0.3f, -1.0f};
    std::shared_ptr<const Sprite> icon = renderer->renderIcon(part, {192, 192}, view);
    engine.resources().addAsset(path, icon);
    return icon;
}

// The catalogue's objects, pictures and prices, in catalogue order.
void buildParts(Engine& engine, GameObject& dummy, game::gameManage_charSelect& manager) {
    const PartModel kParts[] = {
        {"Pelvis",
         200,
         {{PrimitiveShape::Box, {glm::vec3(0, 0.06f, 0), glm::vec3(0.32f, 0.05f, 0.22f)}},
          {PrimitiveShape::Box, {glm::vec3(0, 0.06f, 0.113f), glm::vec3(0.07f, 0.05f, 0.012f)}}},
         hexColor(0x5A3A1E)},
        {"Chest",
         400,
         {{PrimitiveShape::Box, {glm::vec3(0, 0.0f, 0.105f), glm::vec3(0.28f, 0.22f, 0.025f)}},
          {PrimitiveShape::Box, {glm::vec3(0, 0.0f, 0.12f), glm::vec3(0.04f, 0.18f, 0.01f)}}},
         hexColor(0x9AA4AE)},
        {"Chest",
         750,
         {{PrimitiveShape::Sphere, {glm::vec3(-0.19f, 0.14f, 0), glm::vec3(0.16f, 0.09f, 0.2f)}},
          {PrimitiveShape::Sphere, {glm::vec3(0.19f, 0.14f, 0), glm::vec3(0.16f, 0.09f, 0.2f)}}},
         hexColor(0xB23A2E)},
    };
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const PartModel& p = kParts[i];
        GameObject* part = engine.createObject("partsObj" + std::to_string(i), dummy.findChild(p.bone));
        int k = 0;
        for (const auto& [shape, placement] : p.pieces) {
            PartLook look;
            look.color = k == 1 && i == 0 ? hexColor(0xD9B44A) : p.color;
            look.specular = 0.4f;
            addPrimitive(engine, part, "piece" + std::to_string(k++), shape, placement[0], {}, placement[1],
                         look);
        }
        manager.partsObj.emplace_back(part);
        manager.partsIcon.push_back(partIcon(engine, *part, i));
        manager.pieceCount.push_back(p.price);
        part->setActive(false); // the catalogue shows what is owned
    }
}

struct ScreenControls {
    GameObject* prev = nullptr;
    GameObject* next = nullptr;
    GameObject* buy = nullptr;
    GameObject* select = nullptr;
    GameObject* previousScreen = nullptr;
    GameObject* nextScreen = nullptr;
};

ScreenControls buildBrowser(UiBuilder& ui, GameObject* screen, int n, MenuLayout& m) {
    ScreenControls c;
    c.prev = button(ui, screen, "PrevButton", {1, 1}, {kBuyOffset.x - kBuyButton.x - 12, kBuyOffset.y - 25},
                    kStepButton, kButtonColor, "\u25C0", 40);
    c.next = button(ui, screen, "NextButton", {1, 1}, {kBuyOffset.x + kStepButton.x + 12, kBuyOffset.y - 25},
                    kStepButton, kButtonColor, "\u25B6", 40);
    c.buy = buyButton(ui, screen);
    c.select = button(ui, screen, "SelectButton", {1, 1}, kBuyOffset, kBuyButton, kAccent, "", 36);
    labelOf(c.select)->fontStyle = FontStyle::Bold;
    labelOf(c.select)->minFontSize = 14;
    // The label shows the slot's text, which stays there for the shop to give back to the label after
    // the parts catalogue wrote its own words on it.
    m.mirrors.emplace_back(labelOf(c.buy), m.texty[size_t(slot::kBuy[size_t(n - 1)])]);
    m.texty[size_t(slot::kSelect[size_t(n - 1)])] = labelOf(c.select);

    // The arrows to the neighbouring screens close the row of category buttons at either end.
    constexpr glm::vec2 kArrow{76, 84};
    c.previousScreen = button(ui, screen, "PreviousSceenType" + std::to_string(n), {0, 1}, {16, -20}, kArrow,
                              kAccent, "\u25C0", 34);
    c.nextScreen = button(ui, screen, "NextSceenType" + std::to_string(n), {1, 1}, {-16, -20}, kArrow,
                          kAccent, "\u25B6", 34);
    c.buy->setActive(false);
    c.select->setActive(false);
    return c;
}

GameObject* buildNoMoneyPanel(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    // Its background takes the presses that land on it: nothing behind it is bought through it.
    GameObject* panel =
        ui.panel(canvas, "noMoneyUI", {0.5f, 0.5f}, {0, 0}, {540, 280}, kPanelColor, 0.97f, 24);
    ui.image(panel, "coinIcon", {0.5f, 0}, {0, 40}, {84, 84}, kCoin, 42)->raycastTarget = false;
    GameObject* body = ui.panel(panel, "Body", {0.5f, 0}, {0, 140}, {460, 100}, kPanelColor, 0.0f);
    Text* warning = ui.text(body, "Text", "No money!!", 44, kLight, TextAnchor::MiddleCenter);
    warning->fontStyle = FontStyle::Bold;
    warning->bestFit = true;
    warning->minFontSize = 18;
    m.texty[slot::kNoMoney] = warning;
    GameObject* close =
        button(ui, panel, "ClosenoMoneyUI", {1, 0}, {-18, 18}, {56, 56}, kButtonColor, "\u2715", 28);
    bindShow(close, panel, false);
    panel->addComponent<KeyShortcut>()->target = close->getComponent<Button>();
    panel->addComponent<FocusScope>()->modal = true;
    panel->setActive(false);
    return panel;
}

// A short note at the top of the screen, over everything, that never takes a press; low enough to
// clear the loot view's banner above it.
Text* buildSuccessBanner(UiBuilder& ui, GameObject* canvas) {
    GameObject* holder =
        ui.panel(canvas, "SuccessBanner", {0.5f, 0}, {0, 126}, {520, 76}, kBuyColor, 0.9f, 20);
    Image* background = holder->getComponent<Image>();
    background->raycastTarget = false;
    background->setEnabled(false);
    Text* text = ui.text(holder, "succesText", "", 34, glm::vec3(1.0f), TextAnchor::MiddleCenter, 16, 16);
    text->fontStyle = FontStyle::Bold;
    text->bestFit = true;
    text->minFontSize = 16;
    text->raycastTarget = false;
    text->gameObject().addComponent<game::BannerPop>()->background = background;
    text->gameObject().setActive(false);
    return text;
}

// The texts the shop reads from the menu's language when it shows them have their labels here, out
// of sight, so that they follow the language like every other slot.
void buildMessageTexts(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    GameObject* holder = ui.panel(canvas, "MessageTexts", {0.5f, 0}, {0, 126}, {520, 76}, kPanelColor, 0.0f);
    for (int s : slot::kReadAtTheMoment) {
        Text* t =
            ui.text(holder, "Slot" + std::to_string(s), "", 34, kLight, TextAnchor::MiddleCenter, 16, 16);
        t->fontStyle = FontStyle::Bold;
        t->bestFit = true;
        t->minFontSize = 16;
        m.texty[size_t(s)] = t;
    }
    holder->setActive(false);
}

} // namespace

void buildShop(Engine& engine, MenuLayout& m, game::gameManage_charSelect& manager) {
    UiBuilder ui(engine);
    GameObject* canvas = m.charSelect[0]->parent();
    buildMessageTexts(ui, canvas, m);
    std::array<ScreenControls, kScreens> screens;
    for (int i = 0; i < kScreens; ++i)
        screens[size_t(i)] = buildBrowser(ui, m.charSelect[size_t(i)], i + 1, m);

    // The parts catalogue, under the first screen's browser: its arrows and its name between them.
    // Its price and picture show on the screen's Buy button, and while a part is shown a press there
    // buys the part: `btnBuy` lies over the button, taking the press, until the player browses
    // accessories again.
    GameObject* first = m.charSelect[0];
    // 60 units high, 14 below the button.
    GameObject* row = ui.panel(first, "PartsCatalogue", {1, 1}, {kBuyOffset.x, kBuyOffset.y + 14 + 60},
                               {kBuyButton.x, 60}, kPanelColor, 0.78f, 16);
    GameObject* previousPart =
        button(ui, row, "btnPrevious", {0, 0.5f}, {4, 0}, {64, 52}, kButtonColor, "\u25C0", 28);
    GameObject* nextPart =
        button(ui, row, "btnNext", {1, 0.5f}, {-4, 0}, {64, 52}, kButtonColor, "\u25B6", 28);
    Text* gear = ui.text(row, "Label", "Gear", 26, kLight, TextAnchor::MiddleCenter, 72, 72);
    gear->bestFit = true;
    gear->minFontSize = 12;
    gear->raycastTarget = false;
    gear->gameObject().addComponent<game::LocalisedLabel>()->key = std::string(game::menu_extra_texts::kGear);
    GameObject* buyPart = ui.panel(first, "btnBuy", {1, 1}, kBuyOffset, kBuyButton, kPanelColor, 0.0f);
    buyPart->addComponent<Button>();
    buyPart->setActive(false);

    buildParts(engine, *m.ragDoll->findChild("Dummy"), manager);

    for (int i = 0; i < kScreens; ++i) {
        const ScreenControls& c = screens[size_t(i)];
        const int n = i + 1;
        manager.BuyBtn.emplace_back(c.buy->getComponent<Button>());
        manager.SelectBtn.emplace_back(c.select->getComponent<Button>());
        bind(c.prev, manager, "PrevButton");
        bind(c.next, manager, "NextButton");
        bind(c.buy, manager, "BuyButton");
        bind(c.select, manager, "SelectButton");

        // The arrow's operation leaves its screen; the arrow itself shows the next and opens its first
        // type.
        const int after = n % kScreens, before = (n + kScreens - 2) % kScreens;
        bind(c.nextScreen, manager, "NextSceenType", n);
        bindShow(c.nextScreen, m.charSelect[size_t(after)], true);
        bind(c.nextScreen, manager, "SelectShopItems", after * kTypesPerScreen);
        bind(c.previousScreen, manager, "PreviousSceenType", n);
        bindShow(c.previousScreen, m.charSelect[size_t(before)], true);
        bind(c.previousScreen, manager, "SelectShopItems", before * kTypesPerScreen);

        for (int column = 0; column < kTypesPerScreen; ++column) {
            const int type = i * kTypesPerScreen + column;
            const std::string name =
                column == 0 ? kFirstCategoryButtonNames[size_t(i)] : "SelectShopItems" + std::to_string(type);
            GameObject* category = m.charSelect[size_t(i)]->findChild(name);
            bind(category, manager, "SelectShopItems", type);
            auto* mark = category->addComponent<game::ShopCategoryButton>();
            mark->type = type;
            mark->normalColor = category->getComponent<Image>()->color;
            mark->selectedColor = glm::vec4(kAccent, 1.0f);
        }
    }
    // Browsing accessories again gives the Buy button back to them.
    for (GameObject* control :
         {screens[0].prev, screens[0].next, screens[0].nextScreen, screens[0].previousScreen})
        bindShow(control, buyPart, false);
    for (int column = 0; column < kTypesPerScreen; ++column)
        bindShow(first->findChild(column == 0 ? std::string(kFirstCategoryButtonNames[0])
                                              : "SelectShopItems" + std::to_string(column)),
                 buyPart, false);
    bind(previousPart, manager, "btnPrevious");
    bindShow(previousPart, buyPart, true);
    bind(nextPart, manager, "btnNext");
    bindShow(nextPart, buyPart, true);
    bind(buyPart, manager, "btnBuy");

    // Over the shop screens, in this order: the banner shows above the panel.
    manager.noMoneyUI = buildNoMoneyPanel(ui, canvas, m);
    manager.succesText = buildSuccessBanner(ui, canvas);
}

} // namespace content
