/*
 * Pushes each entry's gradient into the particle systems that entry lists. update does nothing
 * until one of the two flags is set; applyChanges is used up by a single pass, while
 * Keep_applyChanges repeats the pass every frame.
 */
#include "game/weapons/helpers/particle_color_changer.h"

#include "engine/effects/particle_system.h"

namespace game {

using namespace engine;

void particleColorChanger::fields(FieldVisitor& v) {
    // Each entry shows as [Name, colored_ParticleSystem]; the gradient is shared, not shown.
    v.beginArray("colorChangeList", colorChangeList.size());
    for (colorChange& entry : colorChangeList) {
        v.beginArray(nullptr, 2);
        v(nullptr, entry.Name);
        v.beginArray(nullptr, entry.colored_ParticleSystem.size());
        for (auto& system : entry.colored_ParticleSystem)
            v(nullptr, system);
        v.endArray();
        v.endArray();
    }
    v.endArray();
    v("applyChanges", applyChanges);
    v("Keep_applyChanges", Keep_applyChanges);
}

void particleColorChanger::update() {
    if (!applyChanges && !Keep_applyChanges) return;
    for (colorChange& entry : colorChangeList)
        for (auto& system : entry.colored_ParticleSystem)
            if (system) system->setColorOverLifetime(entry.Gradient_custom);
    // Cleared after a Keep_applyChanges pass too, so no extra pass is left over when that is
    // switched off.
    applyChanges = false;
}

} // namespace game
