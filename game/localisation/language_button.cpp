/*
 * Compares a language index with the button's own and restyles its background and label to match.
 * start() and later callers all go through ShowLanguage(), which leaves the stored language alone.
 */
#include "game/localisation/language_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"

namespace game {

using namespace engine;

void LanguageButton::fields(FieldVisitor& v) {
    v("language", language);
    v("normalColor", normalColor);
    v("selectedColor", selectedColor);
    v("_selected", _selected);
}

void LanguageButton::bindMethods(MethodTable& t) {
    t.bind("ShowLanguage", &LanguageButton::ShowLanguage);
}

// Before the menu has chosen a language none is marked; the menu's start marks its choice.
void LanguageButton::start() {
    const PrefsStore& prefs = engine().prefs();
    ShowLanguage(prefs.hasKey(prefs_keys::lang) ? prefs.getInt(prefs_keys::lang, 0) : -1);
}

void LanguageButton::ShowLanguage(int shownLanguage) {
    _selected = shownLanguage == language;
    // Both looks are written on each call, so a button marked earlier goes back to normalColor and
    // a normal font once another language is shown. Without an Image or a "Text" child that part
    // is skipped.
    if (Image* background = gameObject().getComponent<Image>())
        background->color = _selected.get() ? selectedColor : normalColor;
    if (GameObject* label = gameObject().findChild("Text"))
        if (Text* text = label->getComponent<Text>())
            text->fontStyle = _selected.get() ? FontStyle::Bold : FontStyle::Normal;
}

} // namespace game
