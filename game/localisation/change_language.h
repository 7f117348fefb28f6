// changelanguage: the menu scene's language. On the very first run it picks the language from the
// device language (English for any language it has no texts for), applies the stored language to
// the menu's 61 texts when the scene starts, switches language when a language button is pressed,
// refreshes every text mirror after each rewrite, and stores every choice under "lang". Each rewrite
// also reaches the menu's texts beyond the slots (every LocalisedLabel) and marks the language
// button of the language now shown (every LanguageButton), active or not.
// It is the one instance (`I_`) through which other menu code reads the current texts.
//
// Scene wiring:
//   - TEXTY: 61 UI texts in slot order (menu_texts.h names every slot). Slots 23..35 hold two-line
//     names: give them a box two lines high. A missing slot is skipped with one warning.
//   - the seven language buttons, named after the routines they call: Deu, fre, ita, eng, spa,
//     port, rus (no argument).
//   - any TextConnections in the scene, active or not, that exists when this component starts.
//   - the first-start choice asks engine::systemLanguageName() (--device-language, else the
//     platform).
#pragma once

#include "engine/core/component.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class TextConnections;

class changelanguage final : public engine::Component {
    ENGINE_COMPONENT(changelanguage)
public:
    // The live instance; reads as none once its menu scene is gone, and the next one takes over.
    static inline engine::Ref<changelanguage> I_;

    std::vector<engine::Ref<engine::Text>> TEXTY; // 61 slots

    changelanguage(); // fills _availableLanguages

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void awake() override;
    void start() override;

    void Deu();
    void fre();
    void ita();
    void eng();
    void spa();
    void port();
    void rus();

    // The current text of a slot, as other menu code shows it in a message; empty when the scene
    // gave that slot no label.
    std::string_view slotText(int slot) const;

private:
    int GetLanguageIndexBySystemLanguage(std::string_view systemLanguage) const;
    void TranslateTexts(int languageIndex);
    void applyLanguage(int language);
    void refreshMirrors();
    void showLanguageBeyondSlots(int language); // every LocalisedLabel and LanguageButton

    std::array<std::string_view, 7> _availableLanguages;
    engine::RuntimeState<std::vector<engine::Ref<TextConnections>>> TCS;
};

} // namespace game
