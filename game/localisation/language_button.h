// LanguageButton: one of the settings' seven language buttons (Deu, fre, ita, eng, spa, port, rus)
// shows whether its language is the one the menu is in: its background takes `selectedColor` and
// its label turns bold. It marks itself when it starts, from the stored language, and again whenever
// changelanguage rewrites the menu's texts.
//
// Scene wiring: put it on the button, whose Image is its background and whose child "Text" its
// label; set `language` to the index of the routine the button calls.
#pragma once

#include "engine/core/component.h"

namespace game {

class LanguageButton final : public engine::Component {
    ENGINE_COMPONENT(LanguageButton)
public:
    int language = 0;
    glm::vec4 normalColor{1.0f};
    glm::vec4 selectedColor{1.0f};

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    // Marks the button selected exactly when `shownLanguage` is its language.
    void ShowLanguage(int shownLanguage);

    bool selected() const { return _selected.get(); }

private:
    engine::RuntimeState<bool> _selected;
};

} // namespace game
