// The menu scene "charSelect": the dummy in the range with its accessories, the camera points the
// menu moves between, and the menu's UI: the main menu, settings, the rating window, the loot box
// panel and the three shop screens.
#pragma once

#include "engine/core/ref.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Slider;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace content {

struct AccessoryCatalogue;

// What the menu's builder made, for the components that run the scene to be wired to.
struct MenuLayout {
    engine::GameObject* camera = nullptr;
    engine::GameObject* ragDoll = nullptr;
    engine::GameObject* lootChest = nullptr; // "MenuProps/LootChest", the placeholder of the chest's copy
    std::vector<engine::Ref<engine::Transform>> shopItemsTypes; // by accessory type
    engine::GameObject* menu = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* rateWindow = nullptr;
    engine::GameObject* lootMenu = nullptr;
    std::array<engine::GameObject*, 3> charSelect{};
    std::array<engine::Text*, 4> coinText{};
    engine::GameObject* freeCoinButton = nullptr; // "ShowRewardAD", beside coinText0
    engine::Slider* musicSlider = nullptr;
    engine::Slider* effectsSlider = nullptr;
    engine::Toggle* reducedMotion = nullptr; // in the settings' "ReducedMotionRow"
    // SetUiScale0 to SetUiScale2 (small, normal, large) in the settings' "UiScaleRow"
    std::array<engine::GameObject*, 3> uiScaleChoices{};
    engine::GameObject* musicSource = nullptr;
    // MenuCamera, DefaultCamera, GlassesCamera, ColarsCamera, FlagsCamera
    engine::Transform* menuCamera = nullptr;
    engine::Transform* defaultCamera = nullptr;
    engine::Transform* glassesCamera = nullptr;
    engine::Transform* colarsCamera = nullptr;
    engine::Transform* flagsCamera = nullptr;
    // Controls bound to the menu's operations, by the operation's name.
    engine::GameObject* btnPlay = nullptr;
    engine::GameObject* showCharSelect = nullptr;
    engine::GameObject* showSettings = nullptr;
    std::vector<engine::GameObject*> showMenu; // the back buttons of the settings and the shop screens
    engine::GameObject* rateApp = nullptr;
    engine::GameObject* rateLater = nullptr;
    std::array<engine::GameObject*, 4> links{}; // Facebook, Gplus, Youtube, MoreGames
    engine::GameObject* addMoreMoney = nullptr;
    engine::GameObject* deleteAllPrefs = nullptr;
    std::array<engine::GameObject*, 7> languageButtons{}; // Deu fre ita eng spa port rus
    // The labels the menu's language writes, by text slot; none where the slot's place (the shop's
    // buy and select buttons, the messages, the loot box view) is not in the scene yet.
    std::array<engine::Text*, 61> texty{};
    // Labels that show another label's text on one line, with the label they copy.
    std::vector<std::pair<engine::Text*, engine::Text*>> mirrors;
};

// The names of the language buttons, in language index order; each calls the routine of its name.
inline constexpr std::array<const char*, 7> kLanguageButtonNames{"Deu", "fre",  "ita", "eng",
                                                                 "spa", "port", "rus"};
// The first category button of each shop screen, which the menu presses to open the screen's first
// type (0, 6 and 12).
inline constexpr std::array<const char*, 3> kFirstCategoryButtonNames{"btnPickHats", "btnPickBighats",
                                                                      "btnPickRitualMasks"};
// The names of the link buttons, each calling the operation of its name.
inline constexpr std::array<const char*, 4> kLinkButtonNames{"Facebook", "Gplus", "Youtube", "MoreGames"};

// The menu's templates loaded on demand: the loot chest, "MenuProps/LootChest".
void registerMenuTemplates(engine::Engine& engine);

MenuLayout buildMenuLayout(engine::Engine& engine, const AccessoryCatalogue& accessories);

// The whole scene: the layout and its manager, gameManage_charSelect, on the object tagged
// "gameManage", with every control bound to the manager's operation of its name; and the menu's
// language, changelanguage, writing the labels of `texty` in slot order, the language buttons
// calling its routines and a TextConnections on every mirror.
void buildMenuScene(engine::Engine& engine, const AccessoryCatalogue& accessories);

} // namespace content
