// gameManage: the battle scene's manager. Owns the battle coin count and its counter, loads the saved
// state when the scene starts (coins, volumes, the dummy's figure and worn accessories), plays the
// feedback of every scoring hit, saves the coins every save period and returns to the menu.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

class ShopList;

class gameManage final : public engine::Component {
    ENGINE_COMPONENT(gameManage)
public:
    template <class T> using Ref = engine::Ref<T>;

    std::vector<Ref<engine::GameObject>> charObj;
    std::vector<Ref<engine::GameObject>> atkObj;
    std::vector<int> atkObjPiece;
    std::vector<std::shared_ptr<const engine::Sprite>> wqImage;
    std::vector<Ref<engine::Transform>> autoFirePoint;
    Ref<engine::GameObject> btn;
    std::vector<engine::AudioClipPtr> HitClips;
    float autoFireCD = 0;
    Ref<engine::Text> coinText;
    int coinCount = 0;
    float saveCD = 5;
    Ref<engine::GameObject> noMoneyUI;
    Ref<engine::GameObject> getAtkObjUI;
    std::vector<Ref<engine::GameObject>> partsObj;
    std::vector<Ref<engine::Transform>> ShopItemsTypes;
    std::vector<Ref<engine::GameObject>> WeaponCategories;
    Ref<engine::GameObject> PrevButton;
    Ref<engine::GameObject> NextButton;
    Ref<engine::GameObject> WeaponsSelector;
    Ref<engine::AudioSource> MusicSource;
    bool openDO = false;

    // One coin effect per 5 coins of a hit, up to this many: enough to look rich, and a hit of a huge
    // score costs no more frames than one of a hundred coins.
    static constexpr int maxCoinEffectsPerHit = 30;

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;
    void fixedUpdate() override;
    void onApplicationQuit() override;

    void coinAdd(int amount);
    static std::string FormatNumber(long long number);
    void PlayRandomSound();
    void GetAudioSettings();
    void GetSelectedItems();
    static void ShowSelectedItem(engine::Transform& holder, int index);
    engine::Routine WaitForStart();
    bool CanAttack() const { return _canAttack; }
    void setCanAttack(bool value) { _canAttack = value; }
    void btnCharSelect();
    bool IsSelectorActive() const;
    void HideWeaponsSelector();

    // The weapon selector and the weapon buttons.
    void ShowWeaponsSelector(Ref<engine::GameObject> button);
    void ShowList(Ref<engine::GameObject> list);
    void NextPage();
    void PrevPage();
    void ShowPageFromIndex(bool next);
    void CheckButtons();
    void SetParent(engine::GameObject& button, engine::GameObject* weapon);
    // An auto-fire sub-button is shown only where its weapon can auto-fire: unlocked, and neither
    // weapon 0 nor weapon 5.
    void ShowButton(Ref<engine::GameObject> button);
    void HideButton(Ref<engine::GameObject> button);
    // Hides every auto-fire sub-button on screen that is not counting down a run.
    void HideIdleAutoFireButtons();
    void btnAtkObj(int num);
    void UnselectAllItems();
    void getAtkObj(int num);
    void BuyAllItems();
    // The unlock sub-button's payment: false, changing nothing, when the coins fall short; otherwise
    // the count goes down by `price`, the counter shows the plain number, and the coins and
    // "atkObj" + num are stored together in one transaction.
    bool payForWeapon(int num, int price);

    // Auto-fire.
    bool IsAutoFirePointAvailable() const;
    // Does nothing while weapon `num` already runs: each weapon has one run at a time.
    void btnAutoFire(int num);
    // When weapon `num`'s auto-fire run began (game time), while its copy is still on its spot. A
    // button rebuilt during the run (unlock-all) takes the run up from here.
    std::optional<double> autoFireRunStart(int num) const;

    float effectsVolume() const { return _effectsVolume; }

private:
    void buildWeaponButtons();
    ShopList* activeShopList() const;
    void showCoins();
    void saveCoins();

    Ref<engine::Animator> coinAni;
    double timeTemp = 0;
    Ref<engine::Animator> aniHead;
    Ref<engine::GameObject> _activeList;
    float _effectsVolume = 0;
    std::vector<Ref<engine::GameObject>> _weaponItems;
    bool _canAttack = false;
    Ref<engine::GameObject> _showSelectorButton;
    engine::RoutineId _startDelay = 0;
    std::vector<engine::GameObject*> _tagged; // scratch of the tag searches, kept for its capacity
    bool _keepStoredCoins = false; // the stored balance was below 0 and the count has not changed since
    // The runs on the spots: the buttons that started them can be rebuilt while they last.
    struct AutoFireRun {
        int weapon = 0;
        Ref<engine::GameObject> copy; // reads as none once the run is over
        double startedAt = 0;
    };
    std::vector<AutoFireRun> _autoFireRuns;
};

} // namespace game
