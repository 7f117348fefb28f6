// The speaker side of audio: voices that play clips. The AudioSource components talk to this;
// the engine owns exactly one device, which the program chooses (app/ picks OpenAL, with the
// clock-only NullAudioDevice as the last resort). A device never fails to exist: without a sound
// card it mixes into a discarded buffer (or, without OpenAL, only keeps time), so the same game
// code runs on a desktop, in a headless test and on a machine with no audio at all.
//
// Time on the silent devices is counted in frames, not read from a clock: every update()
// advances them by kFrameSeconds. A headless run is then a pure function of its frames, and a
// desktop without a sound card still reclaims voices at the game's 60 frames a second.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioDevice {
public:
    using Voice = uint32_t; // 0 = none

    // How far a silent device's time advances per update().
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning. Returns 0 when nothing could be started (no clip, an
    // empty clip, every voice busy with a loop). Gain is the final linear gain of this voice: the
    // caller has already folded in whatever volume rules it has. Pitch is clamped to
    // [kMinPitch, kMaxPitch].
    virtual Voice play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) = 0;
    // Gets the clip ready now for its first play, which then starts without asking the heap: a clip
    // first heard in the middle of a battle (a prop's break) costs no frame. Playing works without it.
    virtual void prepare(const std::shared_ptr<const AudioClip>&) {}
    // Calls with a voice that has finished, was stolen or is 0 do nothing.
    virtual void stop(Voice) = 0;
    virtual void setGain(Voice, float gain) = 0;
    virtual void setPitch(Voice, float pitch) = 0;
    // The device's view of the voice. Components keep their own game-time view; this one is
    // what the mixer actually does (a stolen voice reads false here at once).
    virtual bool isPlaying(Voice) const = 0;
    // Scales every voice (OpenAL's listener gain).
    virtual void setListenerGain(float) = 0;
    // Once a frame: reclaims finished voices; a silent device advances by kFrameSeconds here.
    virtual void update() = 0;
    // True when nothing reaches a speaker (loopback or clock-only device).
    virtual bool isSilent() const = 0;

    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 16.0f;

protected:
    // Negative and non-finite gains are silence; a pitch outside the range (or NaN) is pulled into
    // it, because OpenAL rejects a pitch of 0 and a clock-only device would never end the voice.
    static float sanitiseGain(float gain) { return gain > 0.0f && std::isfinite(gain) ? gain : 0.0f; }
    static float sanitisePitch(float pitch) {
        if (!(pitch >= kMinPitch)) return kMinPitch;
        return pitch > kMaxPitch ? kMaxPitch : pitch;
    }
};

} // namespace engine
