// The projectile templates the guns fire from the pool: a bullet (a small fast body that scores on a
// collision), a flame (a pushed trigger ball) and a laser beam (a kinematic trigger that stretches along
// its +z from its root, with its tip marked by the child "hitPoint").
#pragma once

#include "content/catalogue/weapon_catalogue.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

engine::GameObject* buildProjectile(engine::Engine& engine, std::string name, const ProjectileValues& values,
                                    engine::GameObject* fxHit);

} // namespace content
