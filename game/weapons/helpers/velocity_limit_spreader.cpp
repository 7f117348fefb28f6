/*
 * Walks the hierarchy under its own object once, from start(), and adds a VelocityLimit wherever
 * the body tag matches; objects attached after that walk get none from it.
 */
#include "game/weapons/helpers/velocity_limit_spreader.h"

#include "engine/core/game_object.h"
#include "game/weapons/helpers/velocity_limit.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void VelocityLimitSpreader::start() {
    AddVelocityLimitToChilder(transform());
}

void VelocityLimitSpreader::AddVelocityLimitToChilder(Transform& parent) {
    if (parent.gameObject().compareTag(tags::body)) parent.gameObject().addComponent<VelocityLimit>();
    for (size_t i = 0; i < parent.childCount(); ++i)
        AddVelocityLimitToChilder(*parent.child(i));
}

} // namespace game
