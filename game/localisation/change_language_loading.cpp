/*
 * Writes a single loading label from a table built into the code. start() chooses the index from
 * the preferences without storing anything, the seven bound routines each pass a fixed one, and
 * all of them go through writeLabel(), the one place that changes the label.
 */
#include "game/localisation/change_language_loading.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"

#include <array>
#include <string_view>

namespace game {

using namespace engine;

namespace {

// By language index.
constexpr std::array<std::string_view, 7> kLoadingLabel = {
    "Wird geladen...", "Chargement...", "Caricamento in corso...", "Loading...", "cargando...",
    "Carregando...",   "погрузка...",
};
// Must stay the position of "Loading..." in the table above, since start() uses it as an index.
constexpr int kEnglish = 3;

} // namespace

void changelanguageloading::fields(FieldVisitor& v) {
    v("TEXTY", TEXTY);
}

void changelanguageloading::bindMethods(MethodTable& t) {
    t.bind("Deu", &changelanguageloading::Deu);
    t.bind("fre", &changelanguageloading::fre);
    t.bind("ita", &changelanguageloading::ita);
    t.bind("eng", &changelanguageloading::eng);
    t.bind("spa", &changelanguageloading::spa);
    t.bind("port", &changelanguageloading::port);
    t.bind("rus", &changelanguageloading::rus);
}

void changelanguageloading::start() {
    const PrefsStore& prefs = engine().prefs();
    // A plain read of a missing key gives German, but the first run is shown in English: the menu
    // has not chosen from the device language yet.
    if (!prefs.hasKey(prefs_keys::lang)) {
        writeLabel(kEnglish);
        return;
    }
    const int stored = prefs.getInt(prefs_keys::lang, 0);
    // The range is checked here because writeLabel() indexes the table unchecked: a stored 7 or -1
    // writes nothing and logs nothing.
    if (stored >= 0 && size_t(stored) < kLoadingLabel.size()) writeLabel(stored);
}

void changelanguageloading::Deu() {
    writeLabel(0);
}
void changelanguageloading::fre() {
    writeLabel(1);
}
void changelanguageloading::ita() {
    writeLabel(2);
}
void changelanguageloading::eng() {
    writeLabel(3);
}
void changelanguageloading::spa() {
    writeLabel(4);
}
void changelanguageloading::port() {
    writeLabel(5);
}
void changelanguageloading::rus() {
    writeLabel(6);
}

// `language` must be 0..6. An empty TEXTY and an unset slot 0 are treated alike: a warning, and no
// text is written.
void changelanguageloading::writeLabel(int language) {
    if (TEXTY.empty() || !TEXTY[0]) {
        log::warning("changelanguageloading: no loading label in TEXTY slot 0");
        return;
    }
    TEXTY[0]->text = kLoadingLabel[size_t(language)];
}

} // namespace game
