// The loot box's opening sound, synthesised like the rest of the game's sounds (44.1 kHz mono, fixed
// noise seed, the same on every run): "lootOpen", a shimmer that swells over the box's build-up and
// breaks into a rising chime as the lid flies open.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

engine::AudioClipPtr makeLootOpenClip();

} // namespace content
