// hatNameScript: a 3D text that names the hat the showcase dummy wears. A hat instance's name ends in
// a nine-character suffix (" variant1"); the text shows the name without it, and nothing for a name
// of nine characters or fewer. While the dummy wears no hat the text keeps the last name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <string_view>

namespace engine {
class TextMesh;
}

namespace game {

class DummyScript;

class hatNameScript final : public engine::Component {
    ENGINE_COMPONENT(hatNameScript)
public:
    static constexpr size_t kSuffixLength = 9;

    engine::Ref<DummyScript> dummy;

    // The name without its last nine characters (counted as characters, not bytes).
    static std::string shownName(std::string_view instanceName);

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    engine::Ref<engine::TextMesh> text;
};

} // namespace game
