/*
 * Reads, applies and saves the interface size. applyStored and choose both end in show, which
 * turns the size into a multiplier for the UI scale service, while stored only reads.
 */
#include "game/core/ui_size.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/ui_scale.h"
#include "game/core/prefs_keys.h"

#include <string>

namespace game::ui_size {
namespace {

// The size indexes kMultipliers unchecked, so callers must pass 0 to 2; size 2 sets 1.25. Without
// the scale service nothing happens.
void show(engine::Engine& engine, int size) {
    if (auto* scale = engine.service<engine::UiScale>()) scale->setValue(kMultipliers[size]);
}

} // namespace

int stored(const engine::PrefsStore& prefs) {
    const int value = prefs.getInt(prefs_keys::UiScale, kNormal);
    return isSize(value) ? value : kNormal;
}

// A stored text is the store's to report (it warns that it is no integer and reads the default).
void applyStored(engine::Engine& engine) {
    const int value = engine.prefs().getInt(prefs_keys::UiScale, kNormal);
    if (!isSize(value))
        engine::log::warning(std::string("\"") + prefs_keys::UiScale + "\" holds " + std::to_string(value) +
                             ", not 0, 1 or 2; the interface shows at its normal size");
    show(engine, isSize(value) ? value : kNormal);
}

void choose(engine::Engine& engine, int size) {
    // Checked before the write, so a bad value neither reaches the store nor indexes the
    // multipliers.
    if (!isSize(size)) return;
    engine.prefs().setInt(prefs_keys::UiScale, size);
    show(engine, size);
}

} // namespace game::ui_size
