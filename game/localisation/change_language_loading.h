// changelanguageloading: the loading scene's label in the stored language. Before any language has
// been stored (the very first run, or after the menu's reset) it reads "Loading...": the menu has not
// chosen from the device language yet. A stored index outside 0..6 leaves the label as authored.
//
// Scene wiring: TEXTY slot 0 is the loading label; no other slot is used.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class changelanguageloading final : public engine::Component {
    ENGINE_COMPONENT(changelanguageloading)
public:
    std::vector<engine::Ref<engine::Text>> TEXTY; // slot 0: the loading label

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
    void writeLabel(int language);
};

} // namespace game
