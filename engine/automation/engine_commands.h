// The engine's own automation commands: scenes, time, pointer and keys, UI controls, the preference
// store and queries that print JSON. The game adds its own to the same table (ScriptRunner).
#pragma once

#include "engine/automation/script_command.h"

#include <span>

namespace engine {

// load, frames, wait, press, drag, release, tap, press-on, tap-on, click, key, slide, pref, prefs,
// find, tagged, dump, text, time, focus.
std::span<const ScriptCommand> engineCommands();

} // namespace engine
