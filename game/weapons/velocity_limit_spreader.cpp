/*
 * Adds a VelocityLimit to the tagged objects of its own hierarchy when it starts.
 */
#include "game/weapons/velocity_limit_spreader.h"

#include "engine/core/game_object.h"
#include "game/weapons/velocity_limit.h"

namespace game {

using namespace engine;

void VelocityLimitSpreader::start() {
    AddVelocityLimitToChilder(transform());
}

void VelocityLimitSpreader::AddVelocityLimitToChilder(Transform& parent) {
    // The tag decides only about this object; the walk goes on below an untagged one.
    if (parent.gameObject().compareTag("body")) parent.gameObject().addComponent<VelocityLimit>();
    for (size_t i = 0; i < parent.childCount(); ++i)
        AddVelocityLimitToChilder(*parent.child(i));
}

} // namespace game
