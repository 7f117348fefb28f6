/*
 * Runs the menu scene around two kinds of state: the coin balance, held in coinCount and mirrored
 * in the prefs store, and a camera target that update glides towards. The start-up settles the
 * balance, pays once for old items, then opens the menu, dresses the dummy and restores the
 * volumes. Button handlers switch panels, set a new camera target or write settings to the store.
 * What the dummy wears is read back from the store, so a selection has to be stored before
 * GetSelectedItems can show it.
 */
#include "game/menu/game_manage_char_select.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/coin_sum.h"
#include "game/core/format_number.h"
#include "game/core/prefs_keys.h"
#include "game/core/scene_names.h"
#include "game/core/tags.h"
#include "game/services/free_coin.h"

#include <algorithm>
#include <utility>

namespace game {

using namespace engine;

void gameManage_charSelect::fields(FieldVisitor& v) {
    v("coinText", coinText);
    v("pieceText", pieceText);
    v("CharSelect", CharSelect);
    v("Menu", Menu);
    v("LootMenu", LootMenu);
    v("RateWindow", RateWindow);
    v("Settings", Settings);
    v("RagDoll", RagDoll);
    v("MusicSlider", MusicSlider);
    v("EffectsSlider", EffectsSlider);
    v("ShopItemsTypes", ShopItemsTypes);
    v("_currentShopItems", _currentShopItems);
    v("_currentShopItemsIndex", _currentShopItemsIndex);
    v("_currentShopItem", _currentShopItem);
    v("_currentShopItemIndex", _currentShopItemIndex);
    v("coinCount", coinCount);
    v("freeCoinScript", freeCoinScript);
    v("ColarsCamera", ColarsCamera);
    v("GlassesCamera", GlassesCamera);
    v("FlagsCamera", FlagsCamera);
    v("DefaultCamera", DefaultCamera);
    v("MenuCamera", MenuCamera);
    v("MusicSource", MusicSource);
    v("succesText", succesText);
    v("noMoneyUI", noMoneyUI);
    v("LastScreenTypeIndex", LastScreenTypeIndex);
    v("_nextCameraPosition", _nextCameraPosition);
    v("_canMoveCamera", _canMoveCamera);
    v("appIdentifier", appIdentifier);
    v("facebookUrl", facebookUrl);
    v("gplusUrl", gplusUrl);
    v("youtubeUrl", youtubeUrl);
    v("moreGamesUrl", moreGamesUrl);
    shopFields(v);
}

// Scene buttons reach these operations by the bound strings, so renaming one here means renaming
// it in the scene as well.
void gameManage_charSelect::bindMethods(MethodTable& t) {
    t.bind("ShowMenu", &gameManage_charSelect::ShowMenu);
    t.bind("ShowCharSelect", &gameManage_charSelect::ShowCharSelect);
    t.bind("ShowSettings", &gameManage_charSelect::ShowSettings);
    t.bind("GetVolumes", &gameManage_charSelect::GetVolumes);
    t.bind("SaveSoundSettings", &gameManage_charSelect::SaveSoundSettings);
    t.bind("ChangeCamera", &gameManage_charSelect::ChangeCamera);
    t.bind("btnPlay", &gameManage_charSelect::btnPlay);
    t.bind("RateApp", &gameManage_charSelect::RateApp);
    t.bind("RateLater", &gameManage_charSelect::RateLater);
    t.bind("StopRating", &gameManage_charSelect::StopRating);
    t.bind("Facebook", &gameManage_charSelect::Facebook);
    t.bind("Gplus", &gameManage_charSelect::Gplus);
    t.bind("Youtube", &gameManage_charSelect::Youtube);
    t.bind("MoreGames", &gameManage_charSelect::MoreGames);
    t.bind("AddMoreMoney", &gameManage_charSelect::AddMoreMoney);
    t.bind("DeleteAllPrefs", &gameManage_charSelect::DeleteAllPrefs);
    t.bind("GetSelectedItems", &gameManage_charSelect::GetSelectedItems);
    t.bind("HideItems", &gameManage_charSelect::HideItems);
    t.bind("ChooseLootBox", &gameManage_charSelect::ChooseLootBox);
    bindShopMethods(t);
}

void gameManage_charSelect::start() {
    startUp();
}

// Runs at scene start and again from DeleteAllPrefs. The order matters: coinCount must be settled
// before the clean-up adds its refund to it, and the clean-up must reset the selections before
// GetSelectedItems dresses the dummy from them.
void gameManage_charSelect::startUp() {
    PrefsStore& prefs = engine().prefs();
    // No balance yet: the first start's coins. The clean-up below, which runs on a first start,
    // replaces them with the balance this component was given.
    if (prefs.getInt(prefs_keys::coin, -1) == -1)
        prefs.setInt(prefs_keys::coin, firstStartCoins);
    else
        coinCount = prefs.getInt(prefs_keys::coin, 0);

    // Any stored value but 1 makes the clean-up due; the clean-up stores the 1 itself, together
    // with its other changes.
    if (prefs.getInt(prefs_keys::CleanUpdated, 0) != 1) cleanUpOldItems();

    ShowMenu();
    LastScreenTypeIndex = 1;
    GetSelectedItems();
    GameObject* managerObject = engine().findWithTag(tags::gameManage);
    freeCoinScript = managerObject ? managerObject->getComponent<freeCoin>() : nullptr;

    // Read back because a missing balance with the clean-up already done puts firstStartCoins in
    // the store but not in coinCount.
    coinCount = prefs.getInt(prefs_keys::coin, 0);
    showCoins();
    GetVolumes();
}

// Items of the old item layout are taken back and paid for. Everything the clean-up changes (the
// selections, the taken-back flags, the refunded balance and the flag that it ran) is committed in
// one transaction: a crash halfway would otherwise leave items taken back whose coins were never
// stored, and the next start, seeing the clean-up still to do, would not pay for them again.
void gameManage_charSelect::cleanUpOldItems() {
    PrefsStore& prefs = engine().prefs();
    std::vector<std::pair<std::string, int>> changes;
    // Selection 0 is the "none" item, so no type keeps wearing something that is about to be taken
    // back.
    for (size_t t = 0; t < ShopItemsTypes.size(); ++t)
        changes.emplace_back(prefs_keys::selectedItem(int(t)), 0);

    int n = 0;
    for (size_t t = 0; t < ShopItemsTypes.size(); ++t) {
        const Transform* list = ShopItemsTypes[t].get();
        if (!list) continue;
        // Starts at 1 because item 0 is the "none" item, which is not paid for.
        for (size_t i = 1; i < list->childCount(); ++i) {
            std::string key = prefs_keys::ownedItem(int(t), int(i));
            // Only a stored 1 counts as owned. Taken-back items get -1, which this test skips, so
            // they cannot be refunded a second time.
            if (prefs.getInt(key, 0) != 1) continue;
            changes.emplace_back(std::move(key), -1);
            ++n;
        }
    }
    log::info("Buyed " + std::to_string(n) + "items removed");

    // Three owned items give 3 * 550 = 1650 coins. The cast comes before the multiplication, so
    // the product is computed as long long and cannot overflow an int.
    coinCount = addCoins(coinCount, (long long)refundPerItem * n);
    changes.emplace_back(prefs_keys::coin, coinCount);
    changes.emplace_back(prefs_keys::CleanUpdated, 1);
    prefs.setMany(changes);
    showCoins();
}

std::string gameManage_charSelect::FormatNumber(long long number) {
    // The game:: qualifier is needed: without it the name would find this member again and the
    // call would recurse without end.
    return game::FormatNumber(number);
}

// Only refreshes the counters from coinCount and writes nothing to the store. Callers that have
// already stored the balance use this one; the others use storeAndShowCoins.
void gameManage_charSelect::showCoins() {
    const std::string shown = FormatNumber(coinCount);
    for (auto& text : coinText)
        if (text) text->text = shown;
}

void gameManage_charSelect::storeAndShowCoins() {
    engine().prefs().setInt(prefs_keys::coin, coinCount);
    showCoins();
}

// --- Panels -----------------------------------------------------------------------------------------

void gameManage_charSelect::ShowMenu() {
    for (auto& screen : CharSelect)
        if (screen) screen->setActive(false);
    if (RagDoll) RagDoll->setActive(true);
    if (Menu) Menu->setActive(true);
    if (LootMenu) LootMenu->setActive(false);
    if (Settings) Settings->setActive(false);
    // Screens are counted from 1 here, whereas the CharSelect list starts at 0.
    LastScreenTypeIndex = 1;
    moveCameraTo(MenuCamera);
    // Dressing the dummy from the store again drops any accessory that was switched on without
    // being selected.
    GetSelectedItems();
}

void gameManage_charSelect::ShowCharSelect() {
    for (size_t i = 0; i < CharSelect.size(); ++i)
        if (CharSelect[i]) CharSelect[i]->setActive(i == 0);
    // The hats button of screen 1 opens the first accessory type; pressing it keeps one way in.
    GameObject* hats = engine().find("btnPickHats");
    Button* button = hats ? hats->getComponent<Button>() : nullptr;
    if (button)
        button->onClick.invoke();
    else
        log::warning("ShowCharSelect: the scene has no button btnPickHats");
    if (Menu) Menu->setActive(false);
    // Set after the button's listeners have run, so the default viewpoint wins over a camera
    // target they may have chosen.
    moveCameraTo(DefaultCamera);
}

void gameManage_charSelect::ShowSettings() {
    if (Menu) Menu->setActive(false);
    if (Settings) Settings->setActive(true);
}

// --- Volumes ----------------------------------------------------------------------------------------

namespace {

// A volume step as the settings slider stores it, 0 to 10; anything else in the store is the
// default, as the battle reads it.
int storedVolumeStep(PrefsStore& prefs, const char* key) {
    // A missing key quietly gives 5; a stored 12 or -1 also gives 5, but with a warning. The bad
    // value itself stays in the store.
    constexpr int fallback = 5;
    const int step = prefs.getInt(key, fallback);
    if (step >= 0 && step <= 10) return step;
    log::warning(std::string(key) + " " + std::to_string(step) + " is not a volume from 0 to 10; using " +
                 std::to_string(fallback));
    return fallback;
}

// The cast drops any fraction, and a missing slider reads as 0.
int sliderStep(const Slider* slider) {
    return slider ? int(slider->value()) : 0;
}

} // namespace

void gameManage_charSelect::GetVolumes() {
    // Quietly: a slider that announced the restored value would save both volumes before the second
    // slider holds its own, and store a setting the player never chose.
    if (MusicSlider)
        MusicSlider->setValueWithoutNotify(float(storedVolumeStep(engine().prefs(), prefs_keys::Music)));
    if (EffectsSlider)
        EffectsSlider->setValueWithoutNotify(float(storedVolumeStep(engine().prefs(), prefs_keys::Effects)));
    // The slider's steps of 0 to 10 become a volume of 0 to 1, so step 7 plays at 0.7. Reading the
    // slider rather than the store means the value has already been checked above.
    if (MusicSource) MusicSource->setVolume(float(sliderStep(MusicSlider.get())) / 10.0f);
}

// Either slider's change lands here, and both volumes are written together. That is why GetVolumes
// has to fill both sliders without notifying.
void gameManage_charSelect::SaveSoundSettings() {
    const int music = sliderStep(MusicSlider.get());
    const int effects = sliderStep(EffectsSlider.get());
    const std::pair<std::string, int> volumes[] = {{prefs_keys::Music, music},
                                                   {prefs_keys::Effects, effects}};
    engine().prefs().setMany(volumes);
    if (MusicSource) {
        MusicSource->setVolume(float(music) / 10.0f);
        // The battle sets the effects volume as the listener's; the music keeps its own.
        MusicSource->setIgnoreListenerVolume(true);
    }
}

// --- Camera -----------------------------------------------------------------------------------------

void gameManage_charSelect::moveCameraTo(const Ref<Transform>& point) {
    // A missing point keeps the previous target, and the glide then continues towards that one.
    if (point) _nextCameraPosition = point->position();
    _canMoveCamera = true;
}

// Maps an accessory type, 0 to 17, to the viewpoint that shows it. An index outside that range,
// such as 18 or -1, keeps the current target and merely sets the camera moving again.
void gameManage_charSelect::ChangeCamera(int index) {
    if (index == 0 || (index >= 5 && index <= 17))
        moveCameraTo(DefaultCamera);
    else if (index == 1)
        moveCameraTo(GlassesCamera);
    else if (index == 2 || index == 3)
        moveCameraTo(ColarsCamera);
    else if (index == 4)
        moveCameraTo(FlagsCamera);
    else
        _canMoveCamera = true;
}

void gameManage_charSelect::update() {
    MoveCameraToPosition();
}

// The step is tied to the fixed step, not the frame: the glide takes the same number of frames
// whatever the frame rate.
void gameManage_charSelect::MoveCameraToPosition() {
    if (!_canMoveCamera) return;
    GameObject* camera = engine().findWithTag(tags::MainCamera);
    // The moving flag stays set without a camera, so the glide is tried again on the next frame.
    if (!camera) return;
    Transform& t = camera->transform();
    const glm::vec3 toTarget = _nextCameraPosition - t.position();
    const float distance = glm::length(toTarget);
    const float step = cameraSpeed * float(engine().fixedDeltaTime());
    // Jumps to the target when it lies within one step, which prevents overshooting and also
    // avoids dividing by a distance of 0. With a fixed step of 0.02 s a step is 20 * 0.02 = 0.4
    // units, so a target 1 unit away is reached in three frames: 0.4, 0.4, then the remaining 0.2.
    t.setPosition(distance <= step ? _nextCameraPosition : t.position() + toTarget * (step / distance));
    const glm::vec3 left = _nextCameraPosition - t.position();
    // Compares the squared distance, so the glide ends within 1e-5 units of the target; an exact
    // comparison could miss through rounding and keep the camera moving.
    if (glm::dot(left, left) < 1e-10f) _canMoveCamera = false;
}

// --- Leaving, rating, links -------------------------------------------------------------------------

void gameManage_charSelect::btnPlay() {
    engine().loadScene(scene_names::battle);
}

void gameManage_charSelect::RateLater() {
    // State 2, set by StopRating, is final: postponing must not turn it back into 1.
    if (engine().prefs().getInt(prefs_keys::RateState, 0) != 2)
        engine().prefs().setInt(prefs_keys::RateState, 1);
    if (RateWindow) RateWindow->setActive(false);
    if (Menu) Menu->setActive(true);
}

void gameManage_charSelect::RateApp() {
    const std::string placeholder = "XXXXXX";
    // Returning here leaves RateState as it was, because StopRating is reached only after the link
    // has been handed to openLink.
    if (appIdentifier.empty() || appIdentifier.ends_with(placeholder)) {
        if (appIdentifier.empty()) warnNoAddress("RateApp");
        log::warning("UIMain: You didn't replace your app links!");
        return;
    }
    openLink("RateApp", "market://details?id=" + appIdentifier);
    StopRating();
}

void gameManage_charSelect::StopRating() {
    engine().prefs().setInt(prefs_keys::RateState, 2);
}

void gameManage_charSelect::Facebook() {
    openLink("Facebook", facebookUrl);
}

void gameManage_charSelect::Gplus() {
    openLink("Gplus", gplusUrl);
}

void gameManage_charSelect::Youtube() {
    openLink("Youtube", youtubeUrl);
}

void gameManage_charSelect::MoreGames() {
    openLink("MoreGames", moreGamesUrl);
}

void gameManage_charSelect::warnNoAddress(const char* button) {
    log::warning(std::string(button) + ": this link has no address set; nothing was opened");
}

// The button name serves only the log messages. An empty address is reported and dropped before
// the opener is looked up.
void gameManage_charSelect::openLink(const char* button, const std::string& url) {
    if (url.empty()) {
        warnNoAddress(button);
        return;
    }
    if (auto* opener = engine().service<UrlOpener>())
        opener->open(url);
    else
        log::warning(std::string(button) + ": nothing here opens " + url);
}

// --- Maintenance ------------------------------------------------------------------------------------

void gameManage_charSelect::AddMoreMoney() {
    coinCount = addCoins(coinCount, addMoreMoneyCoins);
    storeAndShowCoins();
}

// Everything is forgotten but the balance: with "coin" gone and the clean-up due again, the start-up
// stores the balance held in memory.
void gameManage_charSelect::DeleteAllPrefs() {
    if (pieceText) pieceText->gameObject().setActive(false);
    // Example with 8000 coins held: the start-up finds no balance and stores 500, then the
    // clean-up finds no owned items, refunds 0 and stores 8000 over the 500.
    engine().prefs().deleteAll();
    startUp();
}

// --- The dummy's accessories ------------------------------------------------------------------------

void gameManage_charSelect::GetSelectedItems() {
    PrefsStore& prefs = engine().prefs();
    for (size_t t = 0; t < ShopItemsTypes.size(); ++t) {
        Transform* list = ShopItemsTypes[t].get();
        if (!list) continue;
        const std::string key = prefs_keys::selectedItem(int(t));
        int index = prefs.getInt(key, -1);
        // Valid values run from -1, nothing worn, to the child count minus 1. The count is cast to
        // int because comparing -1 with an unsigned size would turn it into a huge number.
        if (index < -1 || index >= int(list->childCount())) {
            log::warning(key + " = " + std::to_string(index) + " does not fit the " +
                         std::to_string(list->childCount()) + " items of its list; wearing nothing of it");
            // Changes only what is shown; the stored selection is left alone.
            index = -1;
        }
        ShowSelectedItem(*list, index);
    }

    // Browsing restarts at the first type. A stored -1 becomes item 0 here, and an index beyond
    // the list leaves _currentShopItem empty.
    _currentShopItemsIndex = 0;
    _currentShopItems = ShopItemsTypes.empty() ? Ref<Transform>() : ShopItemsTypes.front();
    _currentShopItemIndex = std::max(0, prefs.getInt(prefs_keys::selectedItem(0), 0));
    _currentShopItem = {};
    if (_currentShopItems && size_t(_currentShopItemIndex) < _currentShopItems->childCount())
        _currentShopItem = &_currentShopItems->child(size_t(_currentShopItemIndex))->gameObject();
}

// Hides every child before showing one, so at most one accessory of the list is active. An index
// of -1 or past the end leaves them all hidden.
void gameManage_charSelect::ShowSelectedItem(Transform& list, int index) {
    for (size_t i = 0; i < list.childCount(); ++i)
        list.child(i)->gameObject().setActive(false);
    if (index >= 0 && size_t(index) < list.childCount())
        list.child(size_t(index))->gameObject().setActive(true);
}

} // namespace game
