/*
 * Puts one language's texts into the battle scene's labels. start() reads the stored index and
 * picks one of seven argument-free routines, which are also bound by name. Each routine passes its
 * fixed index to applyLanguage(), which fills the TEXTY slots and then deals with the auto-fire
 * buttons. Nothing here writes the stored language, so calling a routine changes only what is
 * shown.
 */
#include "game/localisation/change_lang_in_game.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/tags.h"
#include "game/localisation/battle_texts.h"

#include <string>

namespace game {

using namespace engine;

void changelangingame::fields(FieldVisitor& v) {
    v("TEXTY", TEXTY);
}

void changelangingame::bindMethods(MethodTable& t) {
    t.bind("Deu", &changelangingame::Deu);
    t.bind("fre", &changelangingame::fre);
    t.bind("ita", &changelangingame::ita);
    t.bind("eng", &changelangingame::eng);
    t.bind("spa", &changelangingame::spa);
    t.bind("port", &changelangingame::port);
    t.bind("rus", &changelangingame::rus);
}

void changelangingame::start() {
    // A store without the key (after the menu's delete-all) reads as German.
    switch (engine().prefs().getInt(prefs_keys::lang, 0)) {
    case 0:
        Deu();
        break;
    case 1:
        fre();
        break;
    case 2:
        ita();
        break;
    case 3:
        eng();
        break;
    case 4:
        spa();
        break;
    case 5:
        port();
        break;
    case 6:
        rus();
        break;
    default:
        break; // not a language: the scene's own texts stay
    }
}

void changelangingame::Deu() {
    applyLanguage(0);
}
void changelangingame::fre() {
    applyLanguage(1);
}
void changelangingame::ita() {
    applyLanguage(2);
}
void changelangingame::eng() {
    applyLanguage(3);
}
void changelangingame::spa() {
    applyLanguage(4);
}
void changelangingame::port() {
    applyLanguage(5);
}
void changelangingame::rus() {
    applyLanguage(6);
}

// `language` indexes both text tables unchecked, so it must be 0..6; the seven routines above pass
// only such constants.
void changelangingame::applyLanguage(int language) {
    const auto& column = battle_texts::slots[size_t(language)];
    std::string missing;
    // The loop runs over the table's slots, not over TEXTY: with a TEXTY of five entries, slots 5
    // and 6 end up in the warning as "5, 6" and are not read past the end.
    for (size_t slot = 0; slot < column.size(); ++slot) {
        if (slot < TEXTY.size() && TEXTY[slot]) {
            TEXTY[slot]->text = column[slot];
            continue;
        }
        if (!missing.empty()) missing += ", ";
        missing += std::to_string(slot);
    }
    // The scene left a slot empty: its text cannot be shown, but the others still are.
    if (!missing.empty())
        log::warning("changelangingame: no text in TEXTY slot " + missing + "; left unwritten");

    // The English entry of autoFireLabel is not read here: with index 3 the buttons keep the label
    // they have.
    if (language != battle_texts::kEnglish)
        TranslateButtonAutoFire(battle_texts::autoFireLabel[size_t(language)]);
}

void changelangingame::TranslateButtonAutoFire(std::string_view translationText) {
    // Only active buttons: one shown later translates itself through its AutoFireTranslate.
    for (GameObject* button : engine().findAllWithTag(tags::btnAutoFire))
        if (Text* label = button->getComponentInChildren<Text>()) label->text = translationText;
}

} // namespace game
