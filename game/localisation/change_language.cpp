#include "game/localisation/change_language.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/store/prefs_store.h"
#include "engine/text/culture.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/localisation/language_button.h"
#include "game/localisation/localised_label.h"
#include "game/localisation/menu_texts.h"
#include "game/localisation/text_connections.h"

#include <string>

namespace game {

using namespace engine;

namespace {
constexpr int kEnglish = 3;
}

changelanguage::changelanguage()
    : _availableLanguages{"German", "French", "Italian", "English", "Spanish", "Portuguese", "Russian"} {}

void changelanguage::fields(FieldVisitor& v) {
    v("TEXTY", TEXTY);
    v("TCS", TCS);
}

void changelanguage::bindMethods(MethodTable& t) {
    t.bind("Deu", &changelanguage::Deu);
    t.bind("fre", &changelanguage::fre);
    t.bind("ita", &changelanguage::ita);
    t.bind("eng", &changelanguage::eng);
    t.bind("spa", &changelanguage::spa);
    t.bind("port", &changelanguage::port);
    t.bind("rus", &changelanguage::rus);
}

void changelanguage::awake() {
    if (!I_) I_ = this;
}

void changelanguage::start() {
    PrefsStore& prefs = engine().prefs();
    if (!prefs.hasKey(prefs_keys::lang))
        prefs.setInt(prefs_keys::lang, GetLanguageIndexBySystemLanguage(systemLanguageName()));

    TCS.get().clear();
    for (TextConnections* mirror : engine().findObjectsOfType<TextConnections>(true))
        TCS.get().push_back(mirror);

    TranslateTexts(prefs.getInt(prefs_keys::lang, 0));
    // A stored index that is no language ran no routine: this is the mirrors' only refresh then.
    refreshMirrors();
}

void changelanguage::Deu() {
    applyLanguage(0);
}
void changelanguage::fre() {
    applyLanguage(1);
}
void changelanguage::ita() {
    applyLanguage(2);
}
void changelanguage::eng() {
    applyLanguage(3);
}
void changelanguage::spa() {
    applyLanguage(4);
}
void changelanguage::port() {
    applyLanguage(5);
}
void changelanguage::rus() {
    applyLanguage(6);
}

std::string_view changelanguage::slotText(int slot) const {
    if (slot < 0 || size_t(slot) >= TEXTY.size() || !TEXTY[size_t(slot)]) return {};
    return TEXTY[size_t(slot)]->text;
}

int changelanguage::GetLanguageIndexBySystemLanguage(std::string_view systemLanguage) const {
    for (size_t i = 0; i < _availableLanguages.size(); ++i)
        if (_availableLanguages[i] == systemLanguage) return int(i);
    return kEnglish;
}

void changelanguage::TranslateTexts(int languageIndex) {
    if (languageIndex >= 0 && languageIndex < menu_texts::kLanguageCount) {
        applyLanguage(languageIndex); // stores the index itself
        return;
    }
    // A damaged store: the menu keeps the scene's own texts, and the value stays as it was found.
    engine().prefs().setInt(prefs_keys::lang, languageIndex);
}

void changelanguage::applyLanguage(int language) {
    const auto texts = menu_texts::compose(language, Culture::current());
    std::string missing;
    for (size_t slot = 0; slot < texts.size(); ++slot) {
        if (slot < TEXTY.size() && TEXTY[slot]) {
            TEXTY[slot]->text = texts[slot];
            continue;
        }
        if (!missing.empty()) missing += ", ";
        missing += std::to_string(slot);
    }
    // The scene left a slot empty: that text cannot show, but every other one still does.
    if (!missing.empty())
        log::warning("changelanguage: no text in TEXTY slot " + missing + "; left unwritten");

    refreshMirrors();
    showLanguageBeyondSlots(language);
    engine().prefs().setInt(prefs_keys::lang, language);
}

// Looked up at each rewrite rather than collected at the start: a label made later (the screenshot
// note) follows the language too.
void changelanguage::showLanguageBeyondSlots(int language) {
    for (LocalisedLabel* label : engine().findObjectsOfType<LocalisedLabel>(true))
        label->ShowLanguage(language);
    for (LanguageButton* button : engine().findObjectsOfType<LanguageButton>(true))
        button->ShowLanguage(language);
}

void changelanguage::refreshMirrors() {
    for (const Ref<TextConnections>& mirror : TCS.get())
        if (mirror) mirror->UpdateText();
}

} // namespace game
