// The game's sound design, synthesised at start instead of loaded: hit thuds on the dummy, weapon
// sounds, the coin and click of the menus, and the music loop. Every clip is 44.1 kHz mono and
// comes out the same on every run (the noise has fixed seeds and does not touch the game's
// random generator), so tests and automation hear what a player hears.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

using ClipPtr = engine::AudioClipPtr;

inline constexpr int kSynthRate = 44100;

// Thuds of blows on the practice dummy, "hit0" ... : a pitched thump under a low-passed noise
// burst, each a different weight so a flurry of hits does not sound like one sample repeated.
std::vector<ClipPtr> makeHitClips();

ClipPtr makeShotClip();  // "shot": a pistol crack with a short body and room tail
ClipPtr makeFlameClip(); // "flame": a flamethrower whoosh with crackle
ClipPtr makeLaserClip(); // "laser": a falling zap
ClipPtr makeCoinClip();  // "coin": a bright two-note ting
ClipPtr makeClickClip(); // "Click": a short UI tick

// "music": 16 s at 120 beats a minute (eight bars of I-V-vi-IV, then I-V-IV-V) with pad, bass,
// a plucked lead and light drums. Notes that ring past the end are wrapped onto the start, so the
// clip loops without a seam. Peaks at about -3 dBFS.
ClipPtr makeMusicLoop();

} // namespace content
