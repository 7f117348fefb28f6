/*
 * Looks up `key` in the menu's extra texts and writes the result to the Text on the same object;
 * start() and later language changes share ShowLanguage() for this.
 */
#include "game/localisation/localised_label.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/localisation/menu_extra_texts.h"

namespace game {

using namespace engine;

void LocalisedLabel::fields(FieldVisitor& v) {
    v("key", key);
}

void LocalisedLabel::bindMethods(MethodTable& t) {
    t.bind("ShowLanguage", &LocalisedLabel::ShowLanguage);
}

void LocalisedLabel::start() {
    ShowLanguage(menu_extra_texts::storedLanguage(engine().prefs()));
}

void LocalisedLabel::ShowLanguage(int language) {
    const std::string_view shown = menu_extra_texts::text(key, language);
    // text() falls back to English for an index out of range, so an empty result points to the
    // key, not to the language.
    if (shown.empty()) {
        if (!_toldUnknownKey.get())
            log::warning("LocalisedLabel on " + gameObject().name() + ": no text for the key \"" + key +
                         "\"");
        _toldUnknownKey = true;
        return;
    }
    if (Text* label = gameObject().getComponent<Text>()) label->text = shown;
}

} // namespace game
