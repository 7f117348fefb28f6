#include "content/scenes/menu_scene.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/dummy/dummy_look.h"
#include "content/dummy/ragdoll_dummy.h"
#include "content/models/accessory_models.h"
#include "content/models/model_builder.h"
#include "content/scenes/menu_loot.h"
#include "content/scenes/menu_shop.h"
#include "content/scenes/range_room.h"
#include "content/ui/ui_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_in_canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/scene_names.h"
#include "game/core/tags.h"
#include "game/localisation/change_language.h"
#include "game/localisation/language_button.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_extra_texts.h"
#include "game/localisation/text_connections.h"
#include "game/menu/drag_turn.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/menu_pad.h"
#include "game/menu/reduced_motion_setting.h"
#include "game/menu/ui_scale_setting.h"
#include "game/services/free_coin.h"
#include "game/services/res_insta.h"
#include "game/services/scene_link.h"

#include <string>

namespace content {

using namespace engine;

namespace {

const glm::vec3 kPanelColor = hexColor(0x2B2118);
const glm::vec3 kAccent = hexColor(0xD9822B);
const glm::vec3 kButtonColor = hexColor(0x4A3A2C);
const glm::vec3 kPlayColor = hexColor(0x3FA34D);
const glm::vec3 kLight = hexColor(0xFFF4D6);
constexpr glm::vec2 kWindowSize{760, 560};

// Where the camera stands for each view, looking at the dummy's chest from the front. The menu's
// view leaves the dummy on the left third, beside the menu's buttons; the shop's views come close to
// what the browsed accessory type sits on.
struct CameraPoint {
    const char* name;
    glm::vec3 position;
};
constexpr CameraPoint kCameraPoints[] = {
    {"MenuCamera", {-0.9f, 1.35f, 3.6f}},     {"DefaultCamera", {-0.55f, 1.55f, 2.2f}},
    {"GlassesCamera", {-0.25f, 1.62f, 1.2f}}, {"ColarsCamera", {-0.3f, 1.3f, 1.3f}},
    {"FlagsCamera", {-0.5f, 1.45f, 2.3f}},
};
constexpr glm::vec3 kLookDirection{0.0f, -0.08f, -1.0f};

GameObject* buildCamera(Engine& engine) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag(game::tags::MainCamera);
    cam->transform().setPosition(kCameraPoints[0].position);
    cam->transform().lookAt(kCameraPoints[0].position + kLookDirection);
    cam->addComponent<Camera>()->fieldOfView = 50.0f;
    return cam;
}

// The menu shows the dummy as a figure to look at and turn: its parts follow its root instead of
// swinging on their joints.
GameObject* buildRagDoll(Engine& engine, const AccessoryCatalogue& accessories,
                         std::vector<Ref<Transform>>& holders) {
    GameObject* ragDoll = engine.createObject("RagDoll");
    GameObject* dummy = buildRagdollDummy(engine, ragDoll, {0, 0, 0});
    dressDummy(engine, *dummy);
    for (Rigidbody* body : dummy->getComponentsInChildren<Rigidbody>(true))
        body->isKinematic = true;
    GameObject* head = dummy->findChild("Head");
    GameObject* headPivot = engine.createObject("HeadPivot", head);
    headPivot->setTag(game::tags::head);
    addDummyFace(engine, *headPivot);
    holders = buildAccessoryHolders(engine, accessories, *headPivot, *dummy->findChild("Chest"));
    return ragDoll;
}

// A drag across the room, beside the menu's controls, turns the dummy round.
void letDragsTurn(GameObject& ragDoll) {
    ragDoll.addComponent<game::DragTurn>();
}

GameObject* fullScreen(Engine& engine, GameObject* parent, std::string name) {
    GameObject* o = engine.createObject(std::move(name), parent);
    o->addComponent<RectTransform>()->stretchToParent();
    return o;
}

// A window in the middle of the screen with its title.
GameObject* window(UiBuilder& ui, GameObject* parent, std::string name, std::string title,
                   glm::vec2 size = kWindowSize, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 offset = {0, 0}) {
    GameObject* w = ui.panel(parent, std::move(name), anchor, offset, size, kPanelColor, 0.95f, 24);
    GameObject* bar = ui.panel(w, "TitleBar", {0.5f, 0}, {0, 18}, {size.x - 40, 64}, kButtonColor, 1.0f, 14);
    Text* t = ui.text(bar, "Title", std::move(title), 32, kLight, TextAnchor::MiddleCenter, 12, 12);
    t->bestFit = true;
    t->minFontSize = 16;
    return w;
}

Text* coinCounter(UiBuilder& ui, GameObject* parent, std::string textName, glm::vec2 anchor,
                  glm::vec2 offset) {
    GameObject* counter = ui.panel(parent, "CoinCounter", anchor, offset, {250, 64}, kPanelColor, 0.78f, 18);
    ui.image(counter, "coinIcon", {0, 0.5f}, {14, 0}, {40, 40}, hexColor(0xF2C230), 20);
    return ui.text(counter, std::move(textName), "0", 34, kLight, TextAnchor::MiddleLeft, 64, 12);
}

GameObject* labelledButton(UiBuilder& ui, GameObject* parent, std::string name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec3 color, std::string label,
                           int fontSize) {
    GameObject* b =
        ui.button(parent, std::move(name), anchor, offset, size, color, std::move(label), fontSize);
    Text* t = b->findChild("Text")->getComponent<Text>();
    t->bestFit = true;
    t->minFontSize = 12;
    // A long label shrinks to fit, but never right up to the button's rounded edges.
    t->rectTransform()->sizeDelta = {-24, 0};
    return b;
}

Text* labelOf(GameObject* button) {
    return button->findChild("Text")->getComponent<Text>();
}

Text* titleOf(GameObject* window) {
    return window->findChild("TitleBar/Title")->getComponent<Text>();
}

// A label the menu's language writes from the texts beyond its slots (menu_extra_texts.h).
void localise(Text* label, std::string_view key) {
    label->gameObject().addComponent<game::LocalisedLabel>()->key = std::string(key);
}

// The menu's text slots of the labels that have a place in the scene.
namespace slot {
constexpr int kMusicVolume = 7, kEffectsVolume = 8, kSettingsBack = 9, kPlay = 10, kShop = 11, kSettings = 12,
              kBack = 14, kShopBack1 = 36, kShopBack2 = 37, kLootBoxes = 47;
// The language names stand German, Italian, French, English, Spanish, Portuguese, Russian: French
// and Italian swap places against the buttons' language order.
constexpr std::array<int, 7> kLanguageName{0, 2, 1, 3, 4, 5, 6};
// The category label of each accessory type: the five groups, then the sub-groups.
constexpr std::array<int, 18> kCategory{16, 17, 18, 19, 20, 23, 24, 25, 26,
                                        27, 28, 29, 30, 31, 32, 33, 34, 35};
} // namespace slot

// The loot chest is the menu's heavy prop: its copy exists only while the loot box panel is open.
constexpr const char* kPropsFolder = "MenuProps";
constexpr const char* kLootChest = "LootChest";

GameObject* buildLootChest(Engine& engine) {
    GameObject* chest = engine.createTemplateRoot(kLootChest);
    const PartLook wood{hexColor(0x7A4A25), 0.15f, 12.0f, {}, true};
    const PartLook metal{hexColor(0xD9B44A), 0.8f, 64.0f, {}, true};
    addPrimitive(engine, chest, "Box", PrimitiveShape::Box, {0, 0.18f, 0}, {}, {0.7f, 0.36f, 0.44f}, wood);
    addPrimitive(engine, chest, "Lid", PrimitiveShape::Cylinder, {0, 0.36f, 0}, {0, 0, 90},
                 {0.44f, 0.7f, 0.44f}, wood);
    for (float x : {-0.25f, 0.25f})
        addPrimitive(engine, chest, "Band", PrimitiveShape::Box, {x, 0.3f, 0}, {}, {0.06f, 0.62f, 0.46f},
                     metal);
    addPrimitive(engine, chest, "Lock", PrimitiveShape::Box, {0, 0.3f, 0.23f}, {}, {0.1f, 0.12f, 0.04f},
                 metal);
    for (int i = 0; i < 6; ++i)
        addPrimitive(engine, chest, "Coin" + std::to_string(i), PrimitiveShape::Cylinder,
                     {-0.2f + 0.08f * float(i), 0.56f, 0.02f * float(i % 2)}, {80, 0, 0}, {0.1f, 0.01f, 0.1f},
                     {hexColor(0xF2C230), 0.7f, 48.0f, hexColor(0x3A2A00), true});
    addLootChestOpening(engine, *chest);
    return chest;
}

void buildMainMenu(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.menu = fullScreen(ui.engine(), canvas, "Menu");
    m.coinText[0] = coinCounter(ui, m.menu, "coinText0", {0, 0}, {24, 18});
    // freeCoin writes the amount on it when the scene starts.
    m.freeCoinButton =
        labelledButton(ui, m.menu, "ShowRewardAD", {0, 0}, {290, 18}, {130, 64}, kPlayColor, "+", 30);

    // The column of buttons starts level with the coin counter and Play stands in the bottom corner:
    // between them is room to spare, which a large interface size, whose screen is shorter, takes up.
    constexpr glm::vec2 kSideButton{300, 72};
    auto side = [](int row) { return glm::vec2(-40, 18 + 82 * float(row)); };
    m.btnPlay = labelledButton(ui, m.menu, "btnPlay", {1, 1}, {-40, -40}, {300, 110}, kPlayColor, "Play", 46);
    m.showCharSelect =
        labelledButton(ui, m.menu, "ShowCharSelect", {1, 0}, side(0), kSideButton, kAccent, "Shop", 32);
    GameObject* openLoot =
        labelledButton(ui, m.menu, "OpenLootMenu", {1, 0}, side(1), kSideButton, kAccent, "Lootboxes", 32);
    m.showSettings = labelledButton(ui, m.menu, "ShowSettings", {1, 0}, side(2), kSideButton, kButtonColor,
                                    "Settings", 32);
    GameObject* openRate = labelledButton(ui, m.menu, "OpenRateWindow", {1, 0}, side(3), kSideButton,
                                          kButtonColor, "Rate us", 32);
    localise(labelOf(openRate), game::menu_extra_texts::kRateUs);
    GameObject* openShowcase = labelledButton(ui, m.menu, "OpenShowcase", {1, 0}, side(4), kSideButton,
                                              kButtonColor, "Showcase", 32);
    localise(labelOf(openShowcase), game::menu_extra_texts::kShowcase);
    auto* showcase = openShowcase->addComponent<game::SceneLink>();
    showcase->sceneName = game::scene_names::showcase;
    openShowcase->getComponent<Button>()->onClick.add(*showcase, "Open");
    m.texty[slot::kPlay] = labelOf(m.btnPlay);
    m.texty[slot::kShop] = labelOf(m.showCharSelect);
    m.texty[slot::kSettings] = labelOf(m.showSettings);
    m.texty[slot::kLootBoxes] = labelOf(openLoot);

    // The links, small and round along the bottom left.
    const char* glyphs[] = {"f", "G+", "\u25B6", "\u2605"};
    for (size_t i = 0; i < kLinkButtonNames.size(); ++i)
        m.links[i] = ui.button(m.menu, kLinkButtonNames[i], {0, 1}, {24 + float(i) * 84, -24}, {68, 68},
                               kButtonColor, glyphs[i], 30);
}

Slider* volumeSlider(UiBuilder& ui, GameObject* parent, std::string name, std::string label, float y,
                     Text*& labelText) {
    GameObject* row = ui.panel(parent, name + "Row", {0.5f, 0}, {0, y}, {680, 56}, kPanelColor, 0.0f);
    Text* t = ui.text(row, "Label", std::move(label), 28, kLight, TextAnchor::MiddleLeft, 0, 420);
    t->bestFit = true;
    t->minFontSize = 14;
    labelText = t;
    Slider* s = ui.slider(row, std::move(name), {1, 0.5f}, {0, 0}, {400, 22}, kButtonColor, kAccent, 0, 10);
    s->setWholeNumbers(true);
    return s;
}

// The seven language buttons in a row, in language index order. Each shows its language in its own
// name, so that a player finds theirs whatever the menu is in, and under it, small, the name the
// menu's current language gives it (text slots 0..6).
void buildLanguageRow(UiBuilder& ui, MenuLayout& m) {
    const char* ownNames[] = {"Deutsch",
                              "Fran\u00E7ais",
                              "Italiano",
                              "English",
                              "Espa\u00F1ol",
                              "Portugu\u00EAs",
                              "\u0420\u0443\u0441\u0441\u043A\u0438\u0439"};
    constexpr glm::vec2 kLanguageButton{104, 64};
    constexpr float kGap = 6;
    for (size_t i = 0; i < kLanguageButtonNames.size(); ++i) {
        const float x = (float(i) - 3.0f) * (kLanguageButton.x + kGap);
        GameObject* b = labelledButton(ui, m.settings, kLanguageButtonNames[i], {0.5f, 0}, {x, 218},
                                       kLanguageButton, kButtonColor, ownNames[i], 20);
        auto* own = b->findChild("Text")->getComponent<RectTransform>();
        own->setAnchors({0, 0}, {1, 0.62f});
        own->sizeDelta = {-8, 0};
        Text* name = ui.text(b, "Name", "", 14, kLight, TextAnchor::MiddleCenter);
        name->bestFit = true;
        name->minFontSize = 10;
        auto* nameRect = name->rectTransform();
        // Room for a second line: a long name ("французкий язык") wraps rather than shrinking away.
        nameRect->setAnchors({0, 0.5f}, {1, 0.97f});
        nameRect->sizeDelta = {-8, 0};
        auto* mark = b->addComponent<game::LanguageButton>();
        mark->language = int(i);
        mark->normalColor = glm::vec4(kButtonColor, 0.85f);
        mark->selectedColor = glm::vec4(kAccent, 1.0f);
        m.languageButtons[i] = b;
        m.texty[size_t(slot::kLanguageName[i])] = name;
    }
}

// "Interface size" and its three choices, SetUiScale0 (small) to SetUiScale2 (large).
void buildUiScaleRow(UiBuilder& ui, MenuLayout& m, float y) {
    GameObject* row = ui.panel(m.settings, "UiScaleRow", {0.5f, 0}, {0, y}, {680, 56}, kPanelColor, 0.0f);
    constexpr glm::vec2 kChoice{128, 52};
    constexpr float kGap = 6;
    Text* label = ui.text(row, "Label", "Interface size", 28, kLight, TextAnchor::MiddleLeft, 0,
                          3 * kChoice.x + 2 * kGap + 16);
    label->bestFit = true;
    label->minFontSize = 14;
    localise(label, game::menu_extra_texts::kInterfaceSize);
    const std::string_view names[] = {game::menu_extra_texts::kSizeSmall, game::menu_extra_texts::kSizeNormal,
                                      game::menu_extra_texts::kSizeLarge};
    for (int size = 0; size < 3; ++size) {
        const float x = -float(2 - size) * (kChoice.x + kGap);
        GameObject* b =
            labelledButton(ui, row, "SetUiScale" + std::to_string(size), {1, 0.5f}, {x, 0}, kChoice,
                           kButtonColor, std::string(game::menu_extra_texts::text(names[size], 3)), 24);
        localise(labelOf(b), names[size]);
        m.uiScaleChoices[size_t(size)] = b;
    }
}

void buildSettings(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.settings = window(ui, canvas, "Settings", "Settings", {800, 600});
    // At a large interface size on a small canvas the window shrinks rather than leave the screen.
    m.settings->addComponent<FitInCanvas>()->margin = glm::vec4(8);
    m.mirrors.emplace_back(titleOf(m.settings), m.texty[slot::kSettings]);
    m.musicSlider =
        volumeSlider(ui, m.settings, "MusicSlider", "Music volume", 94, m.texty[slot::kMusicVolume]);
    m.effectsSlider =
        volumeSlider(ui, m.settings, "EffectsSlider", "Effects volume", 152, m.texty[slot::kEffectsVolume]);
    GameObject* motionRow =
        ui.panel(m.settings, "ReducedMotionRow", {0.5f, 0}, {0, 292}, {680, 56}, kPanelColor, 0.0f);
    Text* motionLabel =
        ui.text(motionRow, "Label", "Reduced motion", 28, kLight, TextAnchor::MiddleLeft, 0, 120);
    motionLabel->bestFit = true;
    motionLabel->minFontSize = 14;
    localise(motionLabel, game::menu_extra_texts::kReducedMotion);
    m.reducedMotion = ui.toggle(motionRow, "ReducedMotion", {1, 0.5f}, {0, 0}, 52, kButtonColor, kAccent);
    buildUiScaleRow(ui, m, 352);

    buildLanguageRow(ui, m);

    m.addMoreMoney = labelledButton(ui, m.settings, "AddMoreMoney", {0.5f, 1}, {-200, -112}, {340, 64},
                                    kButtonColor, "+100,000 coins", 26);
    localise(labelOf(m.addMoreMoney), game::menu_extra_texts::kMoreMoney);
    m.deleteAllPrefs = labelledButton(ui, m.settings, "DeleteAllPrefs", {0.5f, 1}, {200, -112}, {340, 64},
                                      hexColor(0x8E3B2E), "Reset progress", 26);
    localise(labelOf(m.deleteAllPrefs), game::menu_extra_texts::kResetProgress);
    m.showMenu.push_back(
        labelledButton(ui, m.settings, "ShowMenu", {0.5f, 1}, {0, -24}, {260, 68}, kAccent, "Back", 30));
    m.texty[slot::kSettingsBack] = labelOf(m.showMenu.back());
}

// Left of the main menu's column of buttons, which it opens beside, so that none of them is half
// hidden under it: its right edge keeps 60 units from the column at every interface size.
void buildRateWindow(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.rateWindow = window(ui, canvas, "RateWindow", "Rate us", {600, 380}, {1, 0.5f}, {-400, 0});
    m.rateWindow->addComponent<FitInCanvas>()->margin = {8, 8, 400, 8};
    Text* title = titleOf(m.rateWindow);
    localise(title, game::menu_extra_texts::kRateUs);
    title->rectTransform()->sizeDelta = {-140, 0}; // clear of the close button, and still centred
    GameObject* body = ui.panel(m.rateWindow, "Body", {0.5f, 0}, {0, 96}, {540, 130}, kPanelColor, 0.0f);
    Text* t = ui.text(body, "Question", "Do you like the game? Tell us in the store!", 28, kLight,
                      TextAnchor::MiddleCenter);
    t->bestFit = true;
    t->minFontSize = 14;
    localise(t, game::menu_extra_texts::kRateQuestion);
    m.rateApp = labelledButton(ui, m.rateWindow, "RateApp", {0.5f, 1}, {-135, -30}, {250, 72}, kPlayColor,
                               "Rate", 30);
    localise(labelOf(m.rateApp), game::menu_extra_texts::kRate);
    m.rateLater = labelledButton(ui, m.rateWindow, "RateLater", {0.5f, 1}, {135, -30}, {250, 72},
                                 kButtonColor, "Later", 30);
    localise(labelOf(m.rateLater), game::menu_extra_texts::kLater);
    ui.button(m.rateWindow, "CloseRateWindow", {1, 0}, {-26, 22}, {56, 56}, kButtonColor, "\u2715", 28);
}

// The three boxes of the loot box panel, one a row: the box's tier in upper case and its odds, three
// lines, in the menu's language. Box 1 is the basic box, 2 the advanced, 3 the unique; the odds of
// the advanced box stand in text slots 54..56, those of the unique box in 51..53.
void buildLootBoxChoices(UiBuilder& ui, MenuLayout& m) {
    struct Box {
        int tierSlot;
        int firstOddsSlot;
    };
    constexpr Box kBoxes[] = {{42, 48}, {43, 54}, {44, 51}};
    constexpr glm::vec2 kBoxButton{500, 88};
    for (int i = 0; i < 3; ++i) {
        GameObject* b =
            labelledButton(ui, m.lootMenu, "ChooseLootBox" + std::to_string(i + 1), {0.5f, 0},
                           {0, 92 + float(i) * (kBoxButton.y + 6)}, kBoxButton, kButtonColor, "", 30);
        Text* tier = labelOf(b);
        tier->fontStyle = FontStyle::Bold;
        tier->minFontSize = 14;
        tier->alignment = TextAnchor::MiddleLeft;
        tier->rectTransform()->setAnchors({0, 0}, {0.46f, 1});
        tier->rectTransform()->sizeDelta = {-36, 0};
        m.texty[size_t(kBoxes[i].tierSlot)] = tier;
        for (int line = 0; line < 3; ++line) {
            Text* odds =
                ui.text(b, "Odds" + std::to_string(line), "", 20, glm::vec3(1.0f), TextAnchor::MiddleLeft);
            odds->bestFit = true;
            odds->minFontSize = 12;
            RectTransform* rt = odds->rectTransform();
            rt->setAnchors({0.46f, 0.08f + 0.28f * float(line)}, {1, 0.08f + 0.28f * float(line + 1)});
            rt->sizeDelta = {-12, 0};
            rt->anchoredPosition = {-6, 0};
            m.texty[size_t(kBoxes[i].firstOddsSlot + line)] = odds;
        }
    }
}

void buildLootMenu(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    // On the right, so that the dummy and the chest beside it stay in view, from the top of the main
    // menu's buttons down to above its Play button: where the screen is too short for that (a large
    // interface size), it shrinks to keep clear of Play.
    m.lootMenu = window(ui, canvas, "LootMenu", "Lootboxes", {560, 456}, {1, 0}, {-40, 18});
    m.lootMenu->addComponent<FitInCanvas>()->margin = {8, 8, 8, 40 + 110 + 12};
    // It covers the main menu's buttons: none shows through.
    m.lootMenu->getComponent<Image>()->color.a = 1.0f;
    m.mirrors.emplace_back(titleOf(m.lootMenu), m.texty[slot::kLootBoxes]);
    buildLootBoxChoices(ui, m);
    m.showMenu.push_back(
        labelledButton(ui, m.lootMenu, "ShowMenu", {0.5f, 1}, {0, -18}, {240, 60}, kAccent, "Back", 30));
    m.texty[slot::kBack] = labelOf(m.showMenu.back());
}

// A shop screen's six accessory types, one category button each along the bottom, labelled by the
// menu's language; a sub-group name shows on its two lines. The first of each screen has the name
// the menu presses to open the screen's first type; the others are named after the operation that
// opens their type. The arrows to the neighbouring screens close the row at either end.
void buildCategoryButtons(UiBuilder& ui, GameObject* screen, int screenIndex, MenuLayout& m) {
    constexpr int kTypesPerScreen = 6;
    constexpr glm::vec2 kCategoryButton{172, 84}; // on the reference screen
    constexpr float kGap = 8;
    // The row shares the screen's width between the arrows (100 units at either end), so that a
    // narrower screen (a large interface size) narrows the buttons rather than push them off it.
    constexpr float kEnds = 100;
    for (int column = 0; column < kTypesPerScreen; ++column) {
        const int type = screenIndex * kTypesPerScreen + column;
        const std::string name = column == 0 ? kFirstCategoryButtonNames[size_t(screenIndex)]
                                             : "SelectShopItems" + std::to_string(type);
        GameObject* b =
            labelledButton(ui, screen, name, {0.5f, 1}, {0, -20}, kCategoryButton, kButtonColor, "", 24);
        auto* place = b->getComponent<RectTransform>();
        const float share = 1.0f / float(kTypesPerScreen);
        place->setAnchors({float(column) * share, 1}, {float(column + 1) * share, 1});
        place->sizeDelta.x = -2 * kEnds * share - kGap;
        place->anchoredPosition.x = kEnds - 2 * kEnds * share * (float(column) + 0.5f);
        Text* label = labelOf(b);
        label->minFontSize = 14;
        label->rectTransform()->sizeDelta = {-16, -8};
        m.texty[size_t(slot::kCategory[size_t(type)])] = label;
    }
}

// The shop's screens: a strip along the bottom that leaves the dummy in view, each with a counter and
// the way back. Their lists come with the shop.
void buildShopScreens(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    for (int i = 0; i < 3; ++i) {
        GameObject* screen = fullScreen(ui.engine(), canvas, "CharSelect" + std::to_string(i));
        m.charSelect[size_t(i)] = screen;
        m.coinText[size_t(i) + 1] =
            coinCounter(ui, screen, "coinText" + std::to_string(i + 1), {0, 0}, {24, 18});
        m.showMenu.push_back(
            labelledButton(ui, screen, "ShowMenu", {1, 0}, {-24, 18}, {220, 64}, kAccent, "Back", 30));
        buildCategoryButtons(ui, screen, i, m);
    }
    const size_t first = m.showMenu.size() - 3;
    m.texty[slot::kShopBack1] = labelOf(m.showMenu[first]);
    m.texty[slot::kShopBack2] = labelOf(m.showMenu[first + 1]);
    m.mirrors.emplace_back(labelOf(m.showMenu[first + 2]), m.texty[slot::kBack]);
}

} // namespace

void registerMenuTemplates(Engine& engine) {
    engine.resources().registerTemplate(std::string(kPropsFolder) + "/" + kLootChest,
                                        [](Engine& e) { return buildLootChest(e); });
}

MenuLayout buildMenuLayout(Engine& engine, const AccessoryCatalogue& accessories) {
    MenuLayout m;
    m.camera = buildCamera(engine);
    buildRangeRoom(engine);
    m.ragDoll = buildRagDoll(engine, accessories, m.shopItemsTypes);

    GameObject* props = engine.createObject(kPropsFolder);
    GameObject* chestPlace = engine.createObject(kLootChest, props);
    chestPlace->transform().setPosition({0.7f, 0, 0.2f});
    chestPlace->transform().setLocalScale(glm::vec3(0.6f));
    chestPlace->transform().setEulerAngles({0, -25, 0});
    chestPlace->addComponent<game::ResInsta>();
    m.lootChest = chestPlace;

    GameObject* points = engine.createObject("CameraPoints");
    Transform** targets[] = {&m.menuCamera, &m.defaultCamera, &m.glassesCamera, &m.colarsCamera,
                             &m.flagsCamera};
    for (size_t i = 0; i < std::size(kCameraPoints); ++i) {
        GameObject* p = engine.createObject(kCameraPoints[i].name, points);
        p->transform().setPosition(kCameraPoints[i].position);
        *targets[i] = &p->transform();
    }

    m.musicSource = engine.createObject("MusicSource");
    auto* music = m.musicSource->addComponent<AudioSource>();
    music->clip = engine.resources().audioClip("sounds/music");
    music->loop = true;
    music->playOnAwake = true;
    music->ignoreListenerVolume = true; // the effects volume is the listener's; the music keeps its own

    UiBuilder ui(engine);
    GameObject* canvas = ui.canvas("Canvas");
    // The main menu's column and Play, one above the other, need 576 units of height, and the loot box
    // view's coin counter, banner and way back beside one another 1024 of width: a large interface
    // size on a screen of another shape than 16:9 stops growing there.
    canvas->getComponent<Canvas>()->minimumSize = {1024, 576};
    // In this order: a mirror needs the label it copies.
    buildMainMenu(ui, canvas, m);
    buildLootMenu(ui, canvas, m);
    buildShopScreens(ui, canvas, m);
    buildSettings(ui, canvas, m);
    buildRateWindow(ui, canvas, m);

    // The panels that open from the main menu open over it and close by their own controls.
    m.menu->findChild("OpenLootMenu")
        ->getComponent<Button>()
        ->onClick.add(m.lootMenu->transform(), "setActive", true);
    m.menu->findChild("OpenRateWindow")
        ->getComponent<Button>()
        ->onClick.add(m.rateWindow->transform(), "setActive", true);
    m.rateWindow->findChild("CloseRateWindow")
        ->getComponent<Button>()
        ->onClick.add(m.rateWindow->transform(), "setActive", false);
    // Escape does what the open panel's way back does; the main menu, under the others, has none.
    auto escape = [](GameObject* panel, const char* control) {
        panel->addComponent<KeyShortcut>()->target = panel->findChild(control)->getComponent<Button>();
    };
    for (GameObject* panel : {m.settings, m.lootMenu, m.charSelect[0], m.charSelect[1], m.charSelect[2]})
        escape(panel, "ShowMenu");
    escape(m.rateWindow, "CloseRateWindow");
    // Where the keyboard's focus starts on each panel; the rating window keeps it while open.
    auto focusStart = [](GameObject* panel, GameObject* first, bool modal = false) {
        auto* scope = panel->addComponent<FocusScope>();
        scope->firstSelected = first;
        scope->modal = modal;
    };
    focusStart(m.menu, m.btnPlay);
    focusStart(m.lootMenu, nullptr);
    focusStart(m.rateWindow, m.rateApp, true);
    for (size_t i = 0; i < m.charSelect.size(); ++i)
        focusStart(m.charSelect[i], m.charSelect[i]->findChild(kFirstCategoryButtonNames[i]));
    for (GameObject* screen : m.charSelect)
        screen->setActive(false);
    m.lootMenu->setActive(false);
    // The chest comes with the loot box panel and goes with it, Escape included.
    m.menu->findChild("OpenLootMenu")
        ->getComponent<Button>()
        ->onClick.add(chestPlace->transform(), "setActive", true);
    m.lootMenu->findChild("ShowMenu")
        ->getComponent<Button>()
        ->onClick.add(chestPlace->transform(), "setActive", false);
    chestPlace->setActive(false);
    m.settings->setActive(false);
    m.rateWindow->setActive(false);
    return m;
}

void buildMenuScene(Engine& engine, const AccessoryCatalogue& accessories) {
    MenuLayout m = buildMenuLayout(engine, accessories);
    letDragsTurn(*m.ragDoll);

    GameObject* managerObject = engine.createObject("gameManage");
    managerObject->setTag(game::tags::gameManage);
    auto* manager = managerObject->addComponent<game::gameManage_charSelect>();
    manager->coinCount = 500; // a new player's coins
    for (Text* t : m.coinText)
        manager->coinText.emplace_back(t);
    for (GameObject* screen : m.charSelect)
        manager->CharSelect.emplace_back(screen);
    manager->Menu = m.menu;
    manager->LootMenu = m.lootMenu;
    manager->RateWindow = m.rateWindow;
    manager->Settings = m.settings;
    manager->RagDoll = m.ragDoll;
    manager->MusicSlider = m.musicSlider;
    manager->EffectsSlider = m.effectsSlider;
    manager->ShopItemsTypes = m.shopItemsTypes;
    manager->MenuCamera = m.menuCamera;
    manager->DefaultCamera = m.defaultCamera;
    manager->GlassesCamera = m.glassesCamera;
    manager->ColarsCamera = m.colarsCamera;
    manager->FlagsCamera = m.flagsCamera;
    manager->MusicSource = m.musicSource->getComponent<AudioSource>();
    buildShop(engine, m, *manager);

    auto* coins = managerObject->addComponent<game::freeCoin>();
    coins->freeCoinCount = 100;
    for (Text* t : m.coinText)
        coins->coinText.emplace_back(t);
    coins->freeCoinBtn.emplace_back(m.freeCoinButton);
    coins->freeCoinText.emplace_back(m.freeCoinButton->findChild("Text")->getComponent<Text>());
    m.freeCoinButton->getComponent<Button>()->onClick.add(*coins, "ShowRewardAD");

    auto bind = [manager](GameObject* control) {
        control->getComponent<Button>()->onClick.add(*manager, control->name());
    };
    for (GameObject* control : {m.btnPlay, m.showCharSelect, m.showSettings, m.rateApp, m.rateLater,
                                m.addMoreMoney, m.deleteAllPrefs})
        bind(control);
    for (GameObject* control : m.showMenu)
        bind(control);
    for (GameObject* control : m.links)
        bind(control);
    for (Slider* s : {m.musicSlider, m.effectsSlider})
        s->onValueChanged.add(*manager, "SaveSoundSettings");

    buildLootBoxes(engine, m, *manager, accessories);

    auto* language = engine.createObject("changelanguage")->addComponent<game::changelanguage>();
    for (Text* label : m.texty)
        language->TEXTY.emplace_back(label);
    for (GameObject* button : m.languageButtons)
        button->getComponent<Button>()->onClick.add(*language, button->name());
    for (auto [label, source] : m.mirrors)
        label->gameObject().addComponent<game::TextConnections>()->BaseText = source;

    auto* start = managerObject->addComponent<game::menuPad>(); // a controller's Start
    start->openButton = m.showSettings;
    start->closeButton = m.settings->findChild("ShowMenu");

    auto* motion = m.reducedMotion->gameObject().parent()->addComponent<game::ReducedMotionSetting>();
    motion->toggle = m.reducedMotion;
    m.reducedMotion->onValueChanged.add(*motion, "SaveReducedMotion");

    auto* uiScale = m.uiScaleChoices[0]->parent()->addComponent<game::UiScaleSetting>();
    uiScale->normalColor = glm::vec4(kButtonColor, 1.0f);
    uiScale->selectedColor = glm::vec4(kAccent, 1.0f);
    for (size_t size = 0; size < m.uiScaleChoices.size(); ++size) {
        uiScale->choices.emplace_back(m.uiScaleChoices[size]);
        m.uiScaleChoices[size]->getComponent<Button>()->onClick.add(*uiScale, "SetUiScale", int(size));
    }
    // The reset deletes the stored size with everything else: the interface goes back to normal.
    m.deleteAllPrefs->getComponent<Button>()->onClick.add(*uiScale, "ShowStoredSize");
}

} // namespace content
