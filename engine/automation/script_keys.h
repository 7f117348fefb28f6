// The key names a script may press with "key NAME": SDL's names in lower case, as the window reports
// real keys (input.h), so that a script presses exactly what a player could. A name outside this
// list is a typo that would otherwise press nothing, silently.
#pragma once

#include <string>
#include <string_view>

namespace engine {

bool isScriptKey(std::string_view name);
// A short description of the names for a message.
std::string scriptKeysHint();

} // namespace engine
