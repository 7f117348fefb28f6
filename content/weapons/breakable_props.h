// Breakable props built from primitives: a bottle, a crate, a television and a watermelon. Each has an
// intact look (the parts a break hides), chunks with rigid bodies that fly apart when it breaks, a
// break effect and a break sound. They are thrown by the prop launcher as projectile kinds of the same
// names, and the battle scene stands a few of them near the lane.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

enum class BreakableShape { Bottle, Crate, Television, Watermelon };

// Makes `root` breakable in the look of `shape`: its collider, the intact parts, the hidden chunks,
// the break effect, the break sound and the destruction that ties them together. The root's rigid
// body, if any, is the caller's.
void addBreakableParts(engine::Engine& engine, engine::GameObject& root, BreakableShape shape);

// The four as projectile kinds: "bottle", "crate", "television" and "watermelon".
std::vector<ProjectileKind> breakableProjectiles();

} // namespace content
