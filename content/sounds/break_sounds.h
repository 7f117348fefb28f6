// The break sounds of the breakable props, synthesised like the rest of the game's sounds (44.1 kHz
// mono, fixed noise seeds, the same on every run): "glassBreak" (a bottle), "woodBreak" (a crate),
// "tvBreak" (a picture tube popping and its glass falling) and "melonSplat" (a watermelon).
#pragma once

#include "engine/audio/audio_clip.h"

#include <vector>

namespace content {

std::vector<engine::AudioClipPtr> makeBreakClips();

} // namespace content
