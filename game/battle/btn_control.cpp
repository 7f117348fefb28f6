#include "game/battle/btn_control.h"

#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/game_manage.h"
#include "game/battle/weapon_button.h"
#include "game/core/prefs_keys.h"
#include "game/core/tags.h"

#include <string>

namespace game {

using namespace engine;
namespace parts = weapon_button_parts;

namespace {

// Weapon 0 is the free starter and weapon 5 a gun whose button never offers auto-fire.
bool neverAutoFires(int weapon) {
    return weapon == 0 || weapon == 5;
}

void setImageColor(GameObject* object, const glm::vec4& color) {
    if (!object) return;
    if (auto* image = object->getComponent<Image>()) image->color = color;
}

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

void btncontrol::fields(FieldVisitor& v) {
    v("atkObjNum", atkObjNum);
    v("autoFireCD", autoFireCD);
    v("unlockPiece", unlockPiece);
    v("autoDO", autoDO);
    v("lastTime", lastTime);
    v("nowTime", nowTime);
    v("textTime", textTime);
    v("timeText", timeText);
    v("gm", gm);
    long long milliseconds = _time;
    v("_time", milliseconds);
    _time = milliseconds;
}

// A part of the same weapon button; none once it was destroyed (a button that cannot auto-fire loses
// its auto-fire sub-button while it is built).
GameObject* btncontrol::sibling(std::string_view name) const {
    GameObject* parent = gameObject().parent();
    GameObject* found = parent ? parent->findChild(name) : nullptr;
    return found && !found->isDestroyPending() ? found : nullptr;
}

void btncontrol::start() {
    GameObject* manager = engine().findWithTag(tags::gameManage);
    gm = manager ? manager->getComponent<gameManage>() : nullptr;
    GameObject* timeObject = sibling(parts::timeText);
    timeText = timeObject ? timeObject->getComponent<Text>() : nullptr;

    const std::string& name = gameObject().name();
    if (name == parts::autoFire && neverAutoFires(atkObjNum)) {
        gameObject().setActive(false);
        setActive(timeObject, false);
    }
    if (name == parts::autoFire) takeUpRunningAutoFire();
    if (name == parts::attack && atkObjNum == 0) setImageColor(&gameObject(), kSelectedColor);
    if (name != parts::unlock) return;

    if (atkObjNum == 0) gameObject().setActive(false);
    // 1 is unlocked; anything else (a missing key, or a value no unlock writes) leaves the weapon for sale.
    if (engine().prefs().getInt(prefs_keys::weaponUnlocked(atkObjNum), 0) == 1) {
        gameObject().setActive(false);
        return;
    }
    setActive(sibling(parts::autoFire), false);
    setActive(timeObject, false);
    if (GameObject* price = gameObject().findChild(parts::price))
        if (auto* text = price->getComponent<Text>()) text->text = std::to_string(unlockPiece);
}

void btncontrol::onPointerDown(const PointerEvent&) {
    const std::string& name = gameObject().name();
    const bool autoFire = name == parts::autoFire;
    if (!autoFire && gm) gm->HideIdleAutoFireButtons();
    if (name == parts::attack)
        pressAttack();
    else if (autoFire)
        pressAutoFire();
    else if (name == parts::unlock)
        pressUnlock();
}

void btncontrol::pressAttack() {
    if (!gm) return;
    gm->btnAtkObj(atkObjNum);
    gm->UnselectAllItems();
    setImageColor(&gameObject(), kSelectedColor);
}

void btncontrol::pressAutoFire() {
    // A running button takes no clicks, but a press still reaches it: it must not start a second run
    // of its weapon, nor start its countdown over.
    if (autoDO || !gm || !gm->IsAutoFirePointAvailable() || gm->autoFireRunStart(atkObjNum)) return;
    autoDO = true;
    gm->btnAutoFire(atkObjNum);
    TurnOffAutoFireButton();
    lastTime = time();
}

void btncontrol::pressUnlock() {
    if (!gm) return;
    if (gm->coinCount < unlockPiece) {
        setActive(gm->noMoneyUI.get(), true);
        return;
    }
    // A store that refused the write has warned; the weapon stays for sale and the coins stay.
    if (!gm->payForWeapon(atkObjNum, unlockPiece)) return;
    gameObject().setActive(false);
    if (!neverAutoFires(atkObjNum)) {
        setActive(sibling(parts::autoFire), true);
        setActive(sibling(parts::timeText), true);
    }
    gm->getAtkObj(atkObjNum);
    gm->btnAtkObj(atkObjNum);
    // Every attack button, also those on pages and lists not shown, so that one weapon alone is green.
    gm->UnselectAllItems();
    setImageColor(sibling(parts::attack), kSelectedColor);
}

} // namespace game
