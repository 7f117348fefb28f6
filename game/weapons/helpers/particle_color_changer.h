// particleColorChanger: recolours groups of particle systems with a gradient over their lifetime,
// once (`applyChanges`, cleared after the first frame) or every frame (`Keep_applyChanges`). One
// effect template serves several weapons this way, each in its own colours.
#pragma once

#include "engine/core/component.h"
#include "engine/core/recycling_allocator.h"
#include "engine/effects/gradient.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace game {

struct colorChange {
    std::string Name; // the entry's label
    engine::RecycledVector<engine::Ref<engine::ParticleSystem>> colored_ParticleSystem;
    engine::Gradient Gradient_custom;
};

class particleColorChanger final : public engine::Component {
    ENGINE_COMPONENT(particleColorChanger)
public:
    // Copied with every effect that carries it: recycled memory, not the heap's.
    engine::RecycledVector<colorChange> colorChangeList;
    bool applyChanges = false;
    bool Keep_applyChanges = false;

    void fields(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace game
