// gameManage_charSelect: the menu scene's manager. Holds the coin balance while the menu is open,
// starts the scene (balance, the one-time take-back of items from the old item layout, the dummy's
// accessories, volumes), switches the panels, moves the camera between its viewpoints, and carries the
// settings, rating, link and maintenance buttons and Play.
//
// What the scene gives it (the scene sits on the object tagged "gameManage"; names as the fields):
// - panels `Menu`, `Settings`, `RateWindow`, `LootMenu`, and the shop screens `CharSelect0`..`CharSelect2`
//   in `CharSelect`; `RagDoll`, the menu dummy, with the 18 accessory lists in `ShopItemsTypes` (the
//   same order as the battle's, item 0 of each the "none" item);
// - the four coin counters `coinText0`..`coinText3` in `coinText` (UI texts);
// - `MusicSlider` and `EffectsSlider` (range 0 to 10, whole numbers), each with an onValueChanged
//   binding to `SaveSoundSettings`, and `MusicSource`, the menu music;
// - camera points `MenuCamera`, `DefaultCamera`, `GlassesCamera`, `ColarsCamera`, `FlagsCamera`
//   (transforms) and a camera tagged "MainCamera", which the mover slides between them;
// - buttons bound to the operations of the same name: `btnPlay`, `ShowCharSelect`, `ShowSettings`,
//   `ShowMenu`, `SaveSoundSettings`, `RateApp`, `RateLater`, `Facebook`, `Gplus`, `Youtube`,
//   `MoreGames`, `AddMoreMoney`, `DeleteAllPrefs`; a button "btnPickHats" on shop screen 1, which
//   `ShowCharSelect` presses;
// - the settings: `coinCount` (the first start's balance), `appIdentifier`, and the link addresses.
//   Links open through the engine's UrlOpener (the system's in a window, the log headless).
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
struct Sprite;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace game {

class freeCoin;

class gameManage_charSelect final : public engine::Component {
    ENGINE_COMPONENT(gameManage_charSelect)
public:
    template <class T> using Ref = engine::Ref<T>;

    std::vector<Ref<engine::Text>> coinText;
    Ref<engine::Text> pieceText;
    std::vector<Ref<engine::GameObject>> CharSelect;
    Ref<engine::GameObject> Menu;
    Ref<engine::GameObject> LootMenu;
    Ref<engine::GameObject> RateWindow;
    Ref<engine::GameObject> Settings;
    Ref<engine::GameObject> RagDoll;
    Ref<engine::Slider> MusicSlider;
    Ref<engine::Slider> EffectsSlider;
    std::vector<Ref<engine::Transform>> ShopItemsTypes;
    int coinCount = 0;
    Ref<engine::Transform> ColarsCamera;
    Ref<engine::Transform> GlassesCamera;
    Ref<engine::Transform> FlagsCamera;
    Ref<engine::Transform> DefaultCamera;
    Ref<engine::Transform> MenuCamera;
    Ref<engine::AudioSource> MusicSource;
    // The success banner: to announce something its text is replaced and its object switched off and
    // on again, which replays whatever shows it.
    Ref<engine::Text> succesText;
    Ref<engine::GameObject> noMoneyUI; // shown by a purchase the coins do not pay for

    // The store's identifier of the app. Until the real one is filled in, the placeholder's
    // "XXXXXX" keeps RateApp from sending players to somebody else's page; empty, it has no address.
    std::string appIdentifier = "com.quorlabs.XXXXXX";
    // The maker's pages. Empty opens nothing: no address of anybody's page is built in.
    std::string facebookUrl;
    std::string gplusUrl;
    std::string youtubeUrl;
    std::string moreGamesUrl = "market://search?q=pub:Quorlabs";

    static constexpr int refundPerItem = 550;
    static constexpr int firstStartCoins = 500;
    static constexpr int addMoreMoneyCoins = 100000;
    static constexpr float cameraSpeed = 20; // units per fixed step length, per frame

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void update() override;

    static std::string FormatNumber(long long number);

    void ShowMenu();
    void ShowCharSelect();
    void ShowSettings();
    void GetVolumes();
    void SaveSoundSettings();
    void ChangeCamera(int index);
    void MoveCameraToPosition();
    void btnPlay();
    void RateApp();
    void RateLater();
    void StopRating();
    void Facebook();
    void Gplus();
    void Youtube();
    void MoreGames();
    void AddMoreMoney();
    void DeleteAllPrefs();
    void GetSelectedItems();
    static void ShowSelectedItem(engine::Transform& list, int index);
    // Hides every accessory of type `type`'s list.
    void HideItems(int type);
    // The compatibility rules for `index` (negative: the type being browsed). The write pass clears the
    // selections of the types it takes off; the display pass hides their worn accessories on the dummy
    // and shows the worn one of `index` again. Types above 17 do nothing.
    void CheckDependency(int index, bool write);
    // Wears item `item` of type `type` (a looted accessory): the write pass, the banner, the log line
    // type + " " + item, and the selection stored.
    void SelectButton(int type, int item);
    // Shows the current text of menu text slot `slot` on the success banner.
    void announce(int slot);

    // --- The accessory shop and the parts catalogue (game_manage_shop.cpp) ---------------------------
    // Each shop screen's Buy button (children "pieceText", the price; "Text", the label; "Image", the
    // icon) and Select button, by screen - 1.
    std::vector<Ref<engine::Button>> BuyBtn;
    std::vector<Ref<engine::Button>> SelectBtn;
    // The parts catalogue: one object, icon and price per part; "parts" + index holds 1 once bought.
    std::vector<Ref<engine::GameObject>> partsObj;
    std::vector<std::shared_ptr<const engine::Sprite>> partsIcon;
    std::vector<int> pieceCount;
    Ref<engine::Text> btnBuyText; // nothing reads it

    // Opens type `index`, and marks its category button (every ShopCategoryButton is told).
    void SelectShopItems(int index);
    void NextButton();
    void PrevButton();
    void BuyButton();
    void SelectButton();
    void NextSceenType(int id);
    void PreviousSceenType(int id);
    void GetBackToCharSelect();
    void ChooseItem(int) {}
    static int GetActiveShopItemIndex(const engine::Transform& list);
    void CheckButtons();
    void CheckEmptyItems(int price);
    void ShowItem(engine::GameObject& item);
    void check();
    void btnNext();
    void btnPrevious();
    void btnBuy();
    int currentPart() const { return partsNum; }
    void shopFields(engine::FieldVisitor& v);
    static void bindShopMethods(engine::MethodTable& t);

    bool isCameraMoving() const { return _canMoveCamera; }
    glm::vec3 cameraTarget() const { return _nextCameraPosition; }
    int currentShopItemsIndex() const { return _currentShopItemsIndex; }
    int currentShopItemIndex() const { return _currentShopItemIndex; }
    freeCoin* freeCoinComponent() const { return freeCoinScript.get(); }

private:
    void startUp();
    void cleanUpOldItems();
    void showCoins();
    void storeAndShowCoins();
    void moveCameraTo(const Ref<engine::Transform>& point);
    // The store changes of the compatibility write pass for `type`, and of wearing `item` of `type`
    // (that pass, then the selection), appended for a caller to commit with its own in one transaction.
    static void addTakenOff(int type, std::vector<std::pair<std::string, int>>& changes);
    static void addWearing(int type, int item, std::vector<std::pair<std::string, int>>& changes);
    void openLink(const char* button, const std::string& url);
    static void warnNoAddress(const char* button);

    Ref<engine::Transform> _currentShopItems;
    int _currentShopItemsIndex = 0;
    Ref<engine::GameObject> _currentShopItem;
    int _currentShopItemIndex = 0;
    Ref<freeCoin> freeCoinScript; // the free-coins button's component on the "gameManage" object
    int LastScreenTypeIndex = 0;
    glm::vec3 _nextCameraPosition{0.0f};
    bool _canMoveCamera = false;
    int partsNum = 0;

    // --- Loot boxes (game_manage_loot.cpp) ---------------------------------------------------------
public:
    // The price of box 1 (basic), 2 (advanced) or 3 (unique); 0 for any other id.
    static int lootBoxPrice(int id);
    // Buys box `id`: the current shop screen becomes `id` whatever happens; with the coins for it, its
    // three accessories are drawn and stored with the coins taken in one transaction, the box panel and
    // the main menu under it close, and the scene's Loot_Box_FX opens the box. Too few coins, or a
    // store that refuses the purchase: nothing visible happens.
    void ChooseLootBox(int id);
    // Announces a looted accessory (type, item) with the banner of text slot 59, once, when the last
    // purchase made it owned; an accessory not yet owned is stored as owned first. Already owned before
    // the purchase, or announced already: nothing.
    void LootingButton(std::pair<int, int> position);
    int lastScreenTypeIndex() const { return LastScreenTypeIndex; }

private:
    // The accessories the last box purchase made owned, not yet announced by the opening.
    std::vector<std::pair<int, int>> _unannouncedLoot;
};

} // namespace game
