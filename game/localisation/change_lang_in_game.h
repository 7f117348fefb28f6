// changelangingame: writes the battle scene's texts in the stored language when the scene starts: the
// seven slots of TEXTY and, for every language but English, the label of each active auto-fire
// button (tag "btnAutoFire"). A stored index outside 0..6 leaves every text as the scene made it.
#pragma once

#include "engine/core/component.h"

#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class changelangingame final : public engine::Component {
    ENGINE_COMPONENT(changelangingame)
public:
    std::vector<engine::Ref<engine::Text>> TEXTY; // 7 slots

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    void Deu();
    void fre();
    void ita();
    void eng();
    void spa();
    void port();
    void rus();

private:
    void applyLanguage(int language);
    void TranslateButtonAutoFire(std::string_view translationText);
};

} // namespace game
