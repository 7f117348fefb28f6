/*
 * Labels an auto-fire button at start from the stored language index, where a missing entry reads
 * as 0, the first text in the table.
 */
#include "game/localisation/auto_fire_translate.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/localisation/battle_texts.h"

namespace game {

using namespace engine;

// Copies the views, not the characters; they still point at the table's string literals.
AutoFireTranslate::AutoFireTranslate() : _translateStrings(battle_texts::autoFireLabel) {}

void AutoFireTranslate::start() {
    TranslateButtonText(engine().prefs().getInt(prefs_keys::lang, 0));
}

void AutoFireTranslate::TranslateButtonText(int index) {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= _translateStrings.size()) return;
    if (Text* label = gameObject().getComponentInChildren<Text>())
        label->text = _translateStrings[size_t(index)];
}

} // namespace game
