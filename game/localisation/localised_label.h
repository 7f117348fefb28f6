// LocalisedLabel: a menu label that shows one of the menu's texts beyond changelanguage's slots (the
// rating window, the maintenance buttons, the reduced-motion setting, the screenshot note; see
// menu_extra_texts.h) in the current language. It writes its text when it starts, in the stored
// language, and again whenever changelanguage rewrites the menu's texts, so a language button
// changes it at once.
//
// Scene wiring: put it on the object whose Text shows the label and set `key`.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace game {

class LocalisedLabel final : public engine::Component {
    ENGINE_COMPONENT(LocalisedLabel)
public:
    std::string key; // a key of menu_extra_texts

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    // Writes the text of `key` in that language (English outside 0..6). An unknown key is told once
    // in the log and leaves the label as it is.
    void ShowLanguage(int language);

private:
    engine::RuntimeState<bool> _toldUnknownKey;
};

} // namespace game
