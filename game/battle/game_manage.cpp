/*
 * Sets up a battle from the stored preferences and then keeps its coin balance. start applies
 * volumes, figure, coins and worn items, hands the weapon templates to the control component
 * beside it, and ends by starting the short delay that opens attacks. From then on coinAdd changes
 * coinCount in memory, while fixedUpdate writes it to the store at intervals and leaving or
 * quitting writes it once more. Stored numbers are range-checked before they serve as an index or
 * a volume, and a bad one is replaced with a logged warning.
 */
#include "game/battle/game_manage.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/battle/control.h"
#include "game/core/format_number.h"
#include "game/core/prefs_keys.h"
#include "game/core/scene_names.h"
#include "game/core/tags.h"

#include <algorithm>
#include <climits>

namespace game {

using namespace engine;

void gameManage::fields(FieldVisitor& v) {
    v("charObj", charObj);
    v("atkObj", atkObj);
    v("atkObjPiece", atkObjPiece);
    v("wqImage", wqImage);
    v("autoFirePoint", autoFirePoint);
    v("btn", btn);
    v("HitClips", HitClips);
    v("autoFireCD", autoFireCD);
    v("coinText", coinText);
    v("coinCount", coinCount);
    v("saveCD", saveCD);
    v("noMoneyUI", noMoneyUI);
    v("getAtkObjUI", getAtkObjUI);
    v("partsObj", partsObj);
    v("coinAni", coinAni);
    v("timeTemp", timeTemp);
    v("aniHead", aniHead);
    v("ShopItemsTypes", ShopItemsTypes);
    v("WeaponCategories", WeaponCategories);
    v("_activeList", _activeList);
    v("PrevButton", PrevButton);
    v("NextButton", NextButton);
    v("WeaponsSelector", WeaponsSelector);
    v("MusicSource", MusicSource);
    v("_effectsVolume", _effectsVolume);
    v("_weaponItems", _weaponItems);
    v("_canAttack", _canAttack);
    v("_showSelectorButton", _showSelectorButton);
    v("openDO", openDO);
    v("_keepStoredCoins", _keepStoredCoins);
}

void gameManage::bindMethods(MethodTable& t) {
    t.bind("btnCharSelect", &gameManage::btnCharSelect);
    t.bind("coinAdd", &gameManage::coinAdd);
    t.bind("PlayRandomSound", &gameManage::PlayRandomSound);
    t.bind("GetAudioSettings", &gameManage::GetAudioSettings);
    t.bind("GetSelectedItems", &gameManage::GetSelectedItems);
    t.bind("WaitForStart", &gameManage::WaitForStart);
    t.bind("HideWeaponsSelector", &gameManage::HideWeaponsSelector);
    t.bind("ShowWeaponsSelector", &gameManage::ShowWeaponsSelector);
    t.bind("ShowList", &gameManage::ShowList);
    t.bind("NextPage", &gameManage::NextPage);
    t.bind("PrevPage", &gameManage::PrevPage);
    t.bind("ShowPageFromIndex", &gameManage::ShowPageFromIndex);
    t.bind("CheckButtons", &gameManage::CheckButtons);
    t.bind("ShowButton", &gameManage::ShowButton);
    t.bind("HideButton", &gameManage::HideButton);
    t.bind("HideIdleAutoFireButtons", &gameManage::HideIdleAutoFireButtons);
    t.bind("btnAtkObj", &gameManage::btnAtkObj);
    t.bind("UnselectAllItems", &gameManage::UnselectAllItems);
    t.bind("getAtkObj", &gameManage::getAtkObj);
    t.bind("BuyAllItems", &gameManage::BuyAllItems);
    t.bind("btnAutoFire", &gameManage::btnAutoFire);
}

void gameManage::start() {
    // Shut first, so that a rerun of the start-up also refuses presses until WaitForStart opens
    // them again.
    _canAttack = false;
    _activeList = WeaponCategories.empty() ? Ref<GameObject>() : WeaponCategories.front();

    GetAudioSettings();

    GameObject* head = engine().findWithTag(tags::head);
    aniHead = head ? head->getComponent<Animator>() : nullptr;

    int figure = engine().prefs().getInt(prefs_keys::charNum, 0);
    // The sign is tested before the cast: -1 as size_t would be a huge number. With 3 figures, 0
    // to 2 pass and 3 falls back to 0. An empty list always lands here, which is why the list is
    // tested again before figure 0 is shown.
    if (figure < 0 || size_t(figure) >= charObj.size()) {
        log::warning("charNum " + std::to_string(figure) + " does not fit the " +
                     std::to_string(charObj.size()) + " figures; showing figure 0");
        figure = 0;
    }
    // All figures go off first, so whatever the scene left active, at most the chosen one shows.
    for (auto& c : charObj)
        if (c) c->setActive(false);
    if (!charObj.empty() && charObj[size_t(figure)]) charObj[size_t(figure)]->setActive(true);

    coinCount = engine().prefs().getInt(prefs_keys::coin, 0);
    // A balance below 0 is none. The store keeps what it holds until the count has changed: the menu
    // reads a stored -1 as "no balance yet" and gives the starting coins for it.
    _keepStoredCoins = coinCount < 0;
    if (coinCount < 0) {
        log::warning("coin " + std::to_string(coinCount) + " is below 0; the battle counts from 0");
        coinCount = 0;
    }
    showCoins();

    // control picks the template for a press from its own atkObj by objNum, so it needs this list
    // before the first press is accepted.
    if (auto* pointer = getComponent<control>()) pointer->atkObj = atkObj;

    buildWeaponButtons();

    GetSelectedItems();

    if (coinText) {
        GameObject* parent = coinText->gameObject().parent();
        coinAni = parent ? parent->getComponent<Animator>() : nullptr;
    }

    CheckButtons();

    // A rerun of the start-up (unlock all) begins a fresh delay rather than finishing an older one.
    stopRoutine(_startDelay);
    _startDelay = startRoutine(WaitForStart());
}

Routine gameManage::WaitForStart() {
    co_await waitSeconds(0.5);
    // Until this runs, control turns every press away, because it asks CanAttack first.
    _canAttack = true;
}

namespace {

// A volume step as the settings slider stores it, from 0 to 10; anything else is the default.
int volumeStep(Engine& engine, const char* key) {
    constexpr int fallback = 5;
    const int step = engine.prefs().getInt(key, fallback);
    // A key that was never stored yields the fallback, which passes this test, so only a bad
    // stored value is warned about.
    if (step >= 0 && step <= 10) return step;
    log::warning(std::string(key) + " " + std::to_string(step) + " is not a volume from 0 to 10; using " +
                 std::to_string(fallback));
    return fallback;
}

} // namespace

void gameManage::GetAudioSettings() {
    int music = volumeStep(engine(), prefs_keys::Music);
    if (MusicSource) {
        // The listener volume is set to the effects volume below. Without this the music would be
        // scaled by it too: music 8 and effects 5 would play at 0.4 instead of 0.8.
        MusicSource->setIgnoreListenerVolume(true);
        MusicSource->setVolume(float(music) / 10.0f);
    }
    int effects = volumeStep(engine(), prefs_keys::Effects);
    _effectsVolume = float(effects) / 10.0f;
    if (auto* audio = engine().service<AudioSystem>()) audio->setListenerVolume(_effectsVolume);
}

void gameManage::GetSelectedItems() {
    for (size_t i = 0; i < ShopItemsTypes.size(); ++i) {
        Transform* holder = ShopItemsTypes[i].get();
        if (!holder) continue;
        std::string key = prefs_keys::selectedItem(int(i));
        int index = engine().prefs().getInt(key, -1);
        // -1 is the valid "nothing worn" and passes without a warning. For a list of 3 items, -1
        // to 2 are accepted; 3 or -2 becomes -1.
        if (index < -1 || index >= int(holder->childCount())) {
            log::warning(key + " = " + std::to_string(index) + " does not fit the " +
                         std::to_string(holder->childCount()) + " items of its list; wearing nothing of it");
            index = -1;
        }
        ShowSelectedItem(*holder, index);
    }
}

// Switches every item of the holder off and then at most one on, so two items of a list never show
// together; -1 leaves them all off.
void gameManage::ShowSelectedItem(Transform& holder, int index) {
    for (size_t i = 0; i < holder.childCount(); ++i)
        holder.child(i)->gameObject().setActive(false);
    if (index != -1 && index >= 0 && size_t(index) < holder.childCount())
        holder.child(size_t(index))->gameObject().setActive(true);
}

std::string gameManage::FormatNumber(long long number) {
    return game::FormatNumber(number);
}

void gameManage::showCoins() {
    if (coinText) coinText->text = FormatNumber(coinCount);
}

void gameManage::saveCoins() {
    // With -1 stored the count starts at 0 and nothing is written. Once 3 coins come in, 3 is
    // written and the flag drops, so a later return to 0 is stored like any other balance.
    if (_keepStoredCoins && coinCount == 0) return;
    _keepStoredCoins = false;
    engine().prefs().setInt(prefs_keys::coin, coinCount);
}

void gameManage::coinAdd(int amount) {
    PlayRandomSound();
    if (aniHead) aniHead->setTrigger("hit");

    // Counts never wrap around: a sum past the largest stored value stays there.
    long long sum = (long long)coinCount + amount;
    // The cast widens one operand before the addition, so the sum itself cannot overflow int:
    // 2147483647 + 5 is computed in full and then cut back to 2147483647.
    coinCount = int(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    showCoins();
    if (coinAni) coinAni->setTrigger("play");

    // One effect plus one for each full 5 coins, up to the cap: 4 gives 1 and 12 gives 3 before
    // capping. An amount of -5 or less gives none, and the template is then not even loaded.
    int effects = std::min(amount / 5 + 1, maxCoinEffectsPerHit);
    GameObject* coin = effects > 0 ? engine().resources().loadTemplate("FX/coin") : nullptr;
    GameObject* point = engine().findWithTag(tags::playerPoint);
    // The coins are already counted and shown here; a missing template or spawn point costs only
    // the flying coins.
    if (!coin || !point) return;
    glm::vec3 at = point->transform().position();
    for (int i = 0; i < effects; ++i)
        engine().instantiate(*coin, at, glm::quat(1, 0, 0, 0));
}

void gameManage::PlayRandomSound() {
    auto* source = getComponent<AudioSource>();
    // While the source is playing, further hits add no clip, so quick hits don't pile up sounds.
    // The empty test must come before the random index below.
    if (!source || source->isPlaying() || HitClips.empty()) return;
    source->playOneShot(HitClips[size_t(engine().random().range(0, int(HitClips.size())))]);
}

void gameManage::fixedUpdate() {
    if (time() > timeTemp) {
        // The next save is counted from now, not from the missed deadline: with saveCD 5, a save
        // at 10.02 sets 15.02, so a long pause leads to one save rather than several.
        timeTemp = time() + saveCD;
        saveCoins();
    }
}

// Coins earned since the last periodic save would be lost on leaving; keep them.
void gameManage::btnCharSelect() {
    saveCoins();
    engine().loadScene(scene_names::menu);
}

void gameManage::onApplicationQuit() {
    saveCoins();
}

bool gameManage::IsSelectorActive() const {
    // A scene without a selector counts as closed, so control's presses are not blocked by it.
    return WeaponsSelector && WeaponsSelector->activeSelf();
}

void gameManage::HideWeaponsSelector() {
    // control calls this for every press it refuses, also during the start delay. Without this
    // return such a press would bring up the selector button though no selector was open.
    if (!IsSelectorActive()) return;
    WeaponsSelector->setActive(false);
    if (_showSelectorButton) _showSelectorButton->setActive(true);
}

} // namespace game
