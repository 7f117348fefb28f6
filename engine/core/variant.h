// The argument of a call by name: a message, a timer, a UI binding. Bound methods take none or one.
#pragma once

#include "engine/core/ref.h"

#include <string>
#include <variant>

namespace engine {

class GameObject;

using Variant = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

} // namespace engine
