/*
 * Carries one on/off choice between the preference store and a toggle: onEnable reads it, and
 * SaveReducedMotion, reached through its bound name, writes it back.
 */
#include "game/menu/reduced_motion_setting.h"

#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/toggle.h"
#include "game/core/prefs_keys.h"

namespace game {

using namespace engine;

void ReducedMotionSetting::fields(FieldVisitor& v) {
    v("toggle", toggle);
}

void ReducedMotionSetting::bindMethods(MethodTable& t) {
    t.bind("SaveReducedMotion", &ReducedMotionSetting::SaveReducedMotion);
}

// Quietly: showing the stored choice is no change to store.
void ReducedMotionSetting::onEnable() {
    // Only a stored 1 shows as on; a missing key falls back to 0, so off.
    if (toggle) toggle->setIsOnWithoutNotify(engine().prefs().getInt(prefs_keys::ReducedMotion, 0) == 1);
}

void ReducedMotionSetting::SaveReducedMotion(bool on) {
    engine().prefs().setInt(prefs_keys::ReducedMotion, on ? 1 : 0);
}

} // namespace game
