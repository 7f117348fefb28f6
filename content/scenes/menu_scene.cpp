#include "content/scenes/menu_scene.h"

#include "content/catalogue/accessory_catalogue.h"
#include "content/dummy/dummy_look.h"
#include "content/dummy/ragdoll_dummy.h"
#include "content/models/accessory_models.h"
#include "content/models/model_builder.h"
#include "content/scenes/range_room.h"
#include "content/ui/ui_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/tags.h"
#include "game/menu/game_manage_char_select.h"
#include "game/services/free_coin.h"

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
    {"MenuCamera", {-0.9f, 1.35f, 3.6f}},    {"DefaultCamera", {-0.55f, 1.55f, 2.2f}},
    {"GlassesCamera", {-0.25f, 1.62f, 1.2f}}, {"ColarsCamera", {-0.3f, 1.3f, 1.3f}},
    {"FlagsCamera", {-0.5f, 1.2f, 2.0f}},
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

GameObject* fullScreen(Engine& engine, GameObject* parent, std::string name) {
    GameObject* o = engine.createObject(std::move(name), parent);
    o->addComponent<RectTransform>()->stretchToParent();
    return o;
}

// A window in the middle of the screen with its title.
GameObject* window(UiBuilder& ui, GameObject* parent, std::string name, std::string title,
                   glm::vec2 size = kWindowSize) {
    GameObject* w = ui.panel(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size, kPanelColor, 0.95f, 24);
    GameObject* bar = ui.panel(w, "TitleBar", {0.5f, 0}, {0, 18}, {size.x - 40, 64}, kButtonColor, 1.0f, 14);
    Text* t = ui.text(bar, "Title", std::move(title), 32, kLight, TextAnchor::MiddleCenter, 12, 12);
    t->bestFit = true;
    t->minFontSize = 16;
    return w;
}

Text* coinCounter(UiBuilder& ui, GameObject* parent, std::string textName, glm::vec2 anchor, glm::vec2 offset) {
    GameObject* counter = ui.panel(parent, "CoinCounter", anchor, offset, {250, 64}, kPanelColor, 0.78f, 18);
    ui.image(counter, "coinIcon", {0, 0.5f}, {14, 0}, {40, 40}, hexColor(0xF2C230), 20);
    return ui.text(counter, std::move(textName), "0", 34, kLight, TextAnchor::MiddleLeft, 64, 12);
}

GameObject* labelledButton(UiBuilder& ui, GameObject* parent, std::string name, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec3 color, std::string label, int fontSize) {
    GameObject* b = ui.button(parent, std::move(name), anchor, offset, size, color, std::move(label), fontSize);
    Text* t = b->findChild("Text")->getComponent<Text>();
    t->bestFit = true;
    t->minFontSize = 12;
    return b;
}

void buildMainMenu(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.menu = fullScreen(ui.engine(), canvas, "Menu");
    m.coinText[0] = coinCounter(ui, m.menu, "coinText0", {0, 0}, {24, 18});
    // freeCoin writes the amount on it when the scene starts.
    m.freeCoinButton = labelledButton(ui, m.menu, "ShowRewardAD", {0, 0}, {290, 18}, {130, 64}, kPlayColor, "+", 30);

    constexpr glm::vec2 kSideButton{300, 72};
    m.btnPlay = labelledButton(ui, m.menu, "btnPlay", {1, 1}, {-40, -40}, {300, 110}, kPlayColor, "Play", 46);
    m.showCharSelect =
        labelledButton(ui, m.menu, "ShowCharSelect", {1, 0}, {-40, 110}, kSideButton, kAccent, "Shop", 32);
    labelledButton(ui, m.menu, "OpenLootMenu", {1, 0}, {-40, 200}, kSideButton, kAccent, "Loot boxes", 32);
    m.showSettings =
        labelledButton(ui, m.menu, "ShowSettings", {1, 0}, {-40, 290}, kSideButton, kButtonColor, "Settings", 32);
    labelledButton(ui, m.menu, "OpenRateWindow", {1, 0}, {-40, 380}, kSideButton, kButtonColor, "Rate us", 32);

    // The links, small and round along the bottom left.
    const char* glyphs[] = {"f", "G+", "\u25B6", "\u2605"};
    for (size_t i = 0; i < kLinkButtonNames.size(); ++i)
        m.links[i] = ui.button(m.menu, kLinkButtonNames[i], {0, 1}, {24 + float(i) * 84, -24}, {68, 68},
                               kButtonColor, glyphs[i], 30);
}

Slider* volumeSlider(UiBuilder& ui, GameObject* parent, std::string name, std::string label, float y) {
    GameObject* row = ui.panel(parent, name + "Row", {0.5f, 0}, {0, y}, {680, 56}, kPanelColor, 0.0f);
    Text* t = ui.text(row, "Label", std::move(label), 28, kLight, TextAnchor::MiddleLeft, 0, 420);
    t->bestFit = true;
    t->minFontSize = 14;
    Slider* s = ui.slider(row, std::move(name), {1, 0.5f}, {0, 0}, {400, 22}, kButtonColor, kAccent, 0, 10);
    s->setWholeNumbers(true);
    return s;
}

void buildSettings(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.settings = window(ui, canvas, "Settings", "Settings", {800, 620});
    m.musicSlider = volumeSlider(ui, m.settings, "MusicSlider", "Music volume", 110);
    m.effectsSlider = volumeSlider(ui, m.settings, "EffectsSlider", "Effects volume", 180);

    // Each language in its own name, four above three.
    const char* names[] = {"Deutsch", "Fran\u00E7ais", "Italiano", "English",
                           "Espa\u00F1ol", "Portugu\u00EAs", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439"};
    constexpr glm::vec2 kLanguageButton{170, 60};
    for (size_t i = 0; i < kLanguageButtonNames.size(); ++i) {
        const bool top = i < 4;
        const float count = top ? 4 : 3;
        const float column = top ? float(i) : float(i - 4);
        const float x = (column - (count - 1) * 0.5f) * (kLanguageButton.x + 14);
        m.languageButtons[i] = labelledButton(ui, m.settings, kLanguageButtonNames[i], {0.5f, 0},
                                              {x, top ? 270.0f : 344.0f}, kLanguageButton, kButtonColor,
                                              names[i], 26);
    }

    m.addMoreMoney = labelledButton(ui, m.settings, "AddMoreMoney", {0.5f, 1}, {-200, -112}, {340, 64},
                                    kButtonColor, "+100,000 coins", 26);
    m.deleteAllPrefs = labelledButton(ui, m.settings, "DeleteAllPrefs", {0.5f, 1}, {200, -112}, {340, 64},
                                      hexColor(0x8E3B2E), "Reset progress", 26);
    m.showMenu.push_back(
        labelledButton(ui, m.settings, "ShowMenu", {0.5f, 1}, {0, -24}, {260, 68}, kAccent, "Back", 30));
}

void buildRateWindow(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.rateWindow = window(ui, canvas, "RateWindow", "Rate us", {700, 400});
    GameObject* body = ui.panel(m.rateWindow, "Body", {0.5f, 0}, {0, 100}, {620, 130}, kPanelColor, 0.0f);
    Text* t = ui.text(body, "Question", "Do you like the game? Tell us in the store!", 28, kLight,
                      TextAnchor::MiddleCenter);
    t->bestFit = true;
    t->minFontSize = 14;
    m.rateApp = labelledButton(ui, m.rateWindow, "RateApp", {0.5f, 1}, {-160, -30}, {280, 72}, kPlayColor,
                               "Rate", 30);
    m.rateLater = labelledButton(ui, m.rateWindow, "RateLater", {0.5f, 1}, {160, -30}, {280, 72}, kButtonColor,
                                 "Later", 30);
    ui.button(m.rateWindow, "CloseRateWindow", {1, 0}, {-26, 22}, {56, 56}, kButtonColor, "\u2715", 28);
}

void buildLootMenu(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    m.lootMenu = window(ui, canvas, "LootMenu", "Loot boxes", {800, 520});
    m.showMenu.push_back(
        labelledButton(ui, m.lootMenu, "ShowMenu", {0.5f, 1}, {0, -24}, {260, 68}, kAccent, "Back", 30));
}

// The shop's screens: a strip along the bottom that leaves the dummy in view, each with a counter and
// the way back. Their lists come with the shop.
void buildShopScreens(UiBuilder& ui, GameObject* canvas, MenuLayout& m) {
    for (int i = 0; i < 3; ++i) {
        GameObject* screen = fullScreen(ui.engine(), canvas, "CharSelect" + std::to_string(i));
        m.charSelect[size_t(i)] = screen;
        m.coinText[size_t(i) + 1] = coinCounter(ui, screen, "coinText" + std::to_string(i + 1), {0, 0}, {24, 18});
        m.showMenu.push_back(
            labelledButton(ui, screen, "ShowMenu", {1, 0}, {-24, 18}, {220, 64}, kAccent, "Back", 30));
    }
}

} // namespace

MenuLayout buildMenuLayout(Engine& engine, const AccessoryCatalogue& accessories) {
    MenuLayout m;
    m.camera = buildCamera(engine);
    buildRangeRoom(engine);
    m.ragDoll = buildRagDoll(engine, accessories, m.shopItemsTypes);

    GameObject* points = engine.createObject("CameraPoints");
    Transform** targets[] = {&m.menuCamera, &m.defaultCamera, &m.glassesCamera, &m.colarsCamera, &m.flagsCamera};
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
    buildMainMenu(ui, canvas, m);
    buildShopScreens(ui, canvas, m);
    buildLootMenu(ui, canvas, m);
    buildSettings(ui, canvas, m);
    buildRateWindow(ui, canvas, m);

    // The panels that open from the main menu open over it and close by their own controls.
    m.menu->findChild("OpenLootMenu")->getComponent<Button>()->onClick.add(m.lootMenu->transform(), "setActive", true);
    m.menu->findChild("OpenRateWindow")->getComponent<Button>()->onClick.add(m.rateWindow->transform(), "setActive", true);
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
    for (GameObject* screen : m.charSelect)
        screen->setActive(false);
    m.lootMenu->setActive(false);
    m.settings->setActive(false);
    m.rateWindow->setActive(false);
    return m;
}

void buildMenuScene(Engine& engine, const AccessoryCatalogue& accessories) {
    MenuLayout m = buildMenuLayout(engine, accessories);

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
}

} // namespace content
