// TextConnections: a text mirror. Copies the text of another UI text onto its own object's label (a
// UI text, else a 3D text mesh) on one line, every line break turned into a space, so a two-line
// sub-group name ("Tiny\nHats") reads "Tiny Hats" where there is room for one line only.
// It refreshes when it starts and when changelanguage has rewritten the menu texts; never per frame.
//
// Scene wiring: put it on the object whose Text (or TextMesh) shows the copy, and point BaseText at
// the source label (usually one of changelanguage's TEXTY slots).
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class TextConnections final : public engine::Component {
    ENGINE_COMPONENT(TextConnections)
public:
    engine::Ref<engine::Text> BaseText;
    std::string Txt; // the one-line text last written

    void fields(engine::FieldVisitor& v) override;
    static void bindMethods(engine::MethodTable& t);

    void start() override;

    // Without a BaseText it logs "BaseText dont exist" and changes nothing; on an object with no
    // label of its own it changes nothing, Txt included.
    void UpdateText();
};

} // namespace game
