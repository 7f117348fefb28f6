// Objects as JSON for automation and debugging: path, name, tag, active flags, world position and
// every component with its declared fields. A reference shows its object's path (null when none).
#pragma once

#include <string>

namespace engine {

class GameObject;
class Engine;

std::string objectJson(const GameObject& object, bool withChildren);
// One array of the scene's root objects and the survivors, each with its children nested.
std::string sceneJson(const Engine& engine);

} // namespace engine
