#include "content/scenes/battle_selector.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/models/model_builder.h"
#include "content/ui/ui_builder.h"
#include "content/ui/weapon_button_template.h"
#include "content/ui/weapon_icons.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/fit_in_canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/game_manage.h"
#include "game/battle/selector_keys.h"
#include "game/battle/selector_wheel.h"
#include "game/battle/shop_list.h"
#include "game/localisation/change_lang_in_game.h"

#include <array>
#include <string>

namespace content {

using namespace engine;

namespace {

// The panel sits low on the screen, below the coin counter, and leaves a strip of the range above it:
// a touch there closes it, as a touch on the play area does.
constexpr glm::vec2 kPanelSize{1120, 560};
constexpr glm::vec2 kTabSize{204, 56};
constexpr float kTabGap = 12;
constexpr glm::vec2 kListAt{70, 90};
constexpr int kColumns = 6;
constexpr glm::vec2 kCellGap{16, 16};
constexpr glm::vec2 kListSize{kColumns * kWeaponButtonCell.x + (kColumns - 1) * kCellGap.x,
                              2 * kWeaponButtonCell.y + kCellGap.y};
constexpr glm::vec2 kPageButtonSize{54, 150};

const glm::vec3 kPanelColor = hexColor(0x221A14);
const glm::vec3 kTabColor = hexColor(0x3D2F25);
const glm::vec3 kAccent = hexColor(0xE0632A);
const glm::vec3 kLabel = hexColor(0xFFF4D6);

constexpr std::array<game::WeaponCategory, 4> kCategories = {
    game::WeaponCategory::Weapon, game::WeaponCategory::Gun, game::WeaponCategory::Item,
    game::WeaponCategory::Special};
// What the scene shows before the text table writes the stored language (English, slots 0..3).
constexpr std::array<const char*, 4> kCategoryLabels = {"Weapons", "Guns", "Items", "Special"};

Text* labelOf(GameObject* button) {
    GameObject* label = button->findChild("Text");
    return label ? label->getComponent<Text>() : nullptr;
}

// A window over a dimmed screen that takes every press until it is closed: a title, room for more,
// and a close button at the bottom.
struct Popup {
    GameObject* root;
    GameObject* window;
    Text* title;
};

Popup popup(Engine& engine, UiBuilder& ui, GameObject* canvas, const char* name, glm::vec2 size,
            const char* title, glm::vec3 titleColor) {
    GameObject* root = engine.createObject(name, canvas);
    root->addComponent<RectTransform>()->stretchToParent();
    root->addComponent<Image>()->color = glm::vec4(0, 0, 0, 0.6f);
    GameObject* window = ui.panel(root, "Window", {0.5f, 0.5f}, {0, 0}, size, kPanelColor, 0.97f, 22);
    GameObject* titleBox =
        ui.panel(window, "TitleBar", {0.5f, 0}, {0, 18}, {size.x - 40, 64}, kTabColor, 1.0f, 14);
    Text* text = ui.text(titleBox, "Title", title, 36, titleColor, TextAnchor::MiddleCenter, 10, 10);
    text->fontStyle = FontStyle::Bold;
    text->wrap = false;
    GameObject* close =
        ui.button(window, std::string("Close") + name, {0.5f, 1}, {0, -20}, {220, 68}, kAccent, "OK", 30);
    close->getComponent<Button>()->onClick.add(root->transform(), "setActive", false);
    root->addComponent<KeyShortcut>()->target = close->getComponent<Button>(); // Escape closes it
    root->addComponent<FocusScope>()->modal = true;
    root->setActive(false);
    return {root, window, text};
}

} // namespace

void buildWeaponSelector(Engine& engine, UiBuilder& ui, GameObject& canvas, game::gameManage& manager,
                         const WeaponCatalogue* weapons,
                         const std::vector<Ref<GameObject>>& weaponTemplates) {
    // The open button, bottom left, labelled with the word for weapons.
    GameObject* open =
        ui.button(&canvas, "ShowWeaponsSelector", {0, 1}, {24, -24}, {220, 76}, kAccent, "Weapons", 28);
    labelOf(open)->fontStyle = FontStyle::Bold;
    open->getComponent<Button>()->onClick.add(manager, "ShowWeaponsSelector", Ref<GameObject>(open));
    // The keyboard starts there, not on the way back to the menu at the top.
    canvas.addComponent<FocusScope>()->firstSelected = open;

    GameObject* panel =
        ui.panel(&canvas, "WeaponsSelector", {0.5f, 1}, {0, -12}, kPanelSize, kPanelColor, 0.94f, 24);
    // Nearly as wide as the screen: at a large interface size it shrinks to stay on it, and under the
    // coin counter and the menu button along the top.
    panel->addComponent<FitInCanvas>()->margin = {8, 90, 8, 8};

    // The four lists: each shows its weapon buttons in a grid, twelve to a page, and pages under the
    // wheel; the transparent face lets the wheel find it between the buttons too.
    std::array<GameObject*, 4> lists{};
    for (size_t i = 0; i < lists.size(); ++i) {
        GameObject* list = ui.panel(panel, "WeaponCategories" + std::to_string(i), {0, 0}, kListAt, kListSize,
                                    glm::vec3(0.0f), 0.0f);
        auto* shopList = list->addComponent<game::ShopList>();
        shopList->ItemsCategory = kCategories[i];
        shopList->PageIndex = 0;
        auto* grid = list->addComponent<GridLayout>();
        grid->cellSize = kWeaponButtonCell;
        grid->spacing = kCellGap;
        grid->columns = kColumns;
        list->addComponent<game::selectorWheel>();
        list->setActive(i == 0);
        lists[i] = list;
        manager.WeaponCategories.emplace_back(list);
    }

    // The tabs: the one of the list shown wears the accent colour.
    std::array<GameObject*, 4> marks{};
    std::array<GameObject*, 4> tabs{};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const glm::vec2 at{24 + float(i) * (kTabSize.x + kTabGap), 18};
        GameObject* tab =
            ui.panel(panel, "ShowList" + std::to_string(i), {0, 0}, at, kTabSize, kTabColor, 1.0f, 14);
        auto* button = tab->addComponent<Button>();
        button->targetGraphic = tab->getComponent<Image>();
        GameObject* mark = ui.panel(tab, "Selected", {0, 0}, {0, 0}, kTabSize, kAccent, 1.0f, 14);
        mark->getComponent<Image>()->raycastTarget = false;
        mark->setActive(i == 0);
        Text* label = ui.text(tab, "Text", kCategoryLabels[i], 24, kLabel, TextAnchor::MiddleCenter, 8, 8);
        label->fontStyle = FontStyle::Bold;
        label->wrap = false;
        tabs[i] = tab;
        marks[i] = mark;
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        UiEvent& click = tabs[i]->getComponent<Button>()->onClick;
        click.add(manager, "ShowList", Ref<GameObject>(lists[i]));
        for (size_t k = 0; k < marks.size(); ++k)
            click.add(marks[k]->transform(), "setActive", k == i);
    }

    GameObject* close =
        ui.button(panel, "CloseWeaponsSelector", {1, 0}, {-18, 18}, {56, 56}, kTabColor, "\u2715", 28);
    close->getComponent<Button>()->onClick.add(manager, "HideWeaponsSelector");
    // Over the battle's own Escape (back to the menu): the open selector closes first.
    panel->addComponent<KeyShortcut>()->target = close->getComponent<Button>();
    panel->addComponent<FocusScope>(); // the keyboard starts on its first tab

    // The page buttons beside the grid; the manager shows them where there is a page to go to.
    const float pageY = kListAt.y + (kListSize.y - kPageButtonSize.y) * 0.5f;
    GameObject* prev =
        ui.button(panel, "PrevPage", {0, 0}, {8, pageY}, kPageButtonSize, kTabColor, "\u25C0", 30);
    GameObject* next =
        ui.button(panel, "NextPage", {1, 0}, {-8, pageY}, kPageButtonSize, kTabColor, "\u25B6", 30);
    prev->getComponent<Button>()->onClick.add(manager, "PrevPage");
    next->getComponent<Button>()->onClick.add(manager, "NextPage");
    prev->setActive(false);
    next->setActive(false);

    // Maintenance: unlocks everything, in the corner where no thumb rests.
    GameObject* buyAll =
        ui.button(panel, "BuyAllItems", {1, 1}, {-10, -10}, {34, 34}, kTabColor, "\u2699", 20);
    buyAll->getComponent<Image>()->color.a = 0.5f;
    buyAll->getComponent<Button>()->onClick.add(manager, "BuyAllItems");
    panel->setActive(false);

    // The unlock windows, in front of everything.
    GameObject* popups = ui.canvas("PopupCanvas", 10);
    Popup noMoney = popup(engine, ui, popups, "noMoneyUI", {480, 280}, "No money!!", hexColor(0xFF7A5C));
    ui.image(noMoney.window, "coin", {0.5f, 0.5f}, {0, -4}, {56, 56}, hexColor(0xF2C230), 28.0f);
    Popup getWeapon =
        popup(engine, ui, popups, "getAtkObjUI", {560, 420}, "Congratulations", hexColor(0xFFD34D));
    // The new weapon's picture: straight under the window's root, where the manager looks for it.
    Image* picture = ui.image(getWeapon.root, "Image", {0.5f, 0.5f}, {0, -4}, {240, 200}, glm::vec3(1.0f));
    picture->preserveAspect = true;

    // The battle's texts in the stored language.
    GameObject* texts = engine.createObject("changelangingame");
    auto* table = texts->addComponent<game::changelangingame>();
    for (GameObject* tab : tabs)
        table->TEXTY.emplace_back(labelOf(tab));
    table->TEXTY.emplace_back(labelOf(open));
    table->TEXTY.emplace_back(getWeapon.title);
    table->TEXTY.emplace_back(noMoney.title);

    auto* keys = canvas.addComponent<game::selectorKeys>();
    keys->openButton = open;
    keys->tabs.assign(tabs.begin(), tabs.end());

    // A press on a weapon's attack button hides every idle auto-fire button (the weapon buttons do
    // that); its click then brings back the one of the weapon just picked, where that weapon may
    // auto-fire. Written into the template for this scene's manager, so every copy has it.
    GameObject* buttonTemplate = weaponButtonTemplate(engine);
    if (GameObject* attack = buttonTemplate->findChild("btnAtkObj")) {
        UiEvent& click = attack->getComponent<Button>()->onClick;
        click.clear();
        click.add(manager, "ShowButton", Ref<GameObject>(buttonTemplate->findChild("btnAutoFire")));
    }
    manager.btn = buttonTemplate;
    if (weapons) manager.wqImage = weaponIcons(engine, *weapons, weaponTemplates);
    manager.WeaponsSelector = panel;
    manager.PrevButton = prev;
    manager.NextButton = next;
    manager.noMoneyUI = noMoney.root;
    manager.getAtkObjUI = getWeapon.root;
}

} // namespace content
