// The timing and voice rules every silent device shares, run on the OpenAL loopback device and on
// the clock-only device alike: both advance one frame (1/60 s) per update().
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"
#include "support/tone.h"

namespace engine {
namespace {

using test_support::tone;

// Updates until the voice stops; returns how many updates that took (or limit + 1).
int framesUntilDone(AudioDevice& device, AudioDevice::Voice voice, int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
        device.update();
        if (!device.isPlaying(voice)) return frame;
    }
    return limit + 1;
}

struct DeviceKind {
    std::string name;
    std::function<std::unique_ptr<AudioDevice>()> make;
};

void PrintTo(const DeviceKind& kind, std::ostream* os) {
    *os << kind.name;
}

class SilentDevice : public ::testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        device = GetParam().make();
        // The loopback device is always there on our machines (OpenAL Soft); a skip would hide that
        // the clock-only fallback is all that was tested.
        ASSERT_TRUE(device) << GetParam().name
                            << " device could not be opened (OpenAL without ALC_SOFT_loopback?)";
        ASSERT_TRUE(device->isSilent());
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_P(SilentDevice, VoiceLastsTheClipLengthOverItsPitch) {
    struct Case {
        double seconds;
        int rate;
        float gain, pitch;
        int frames; // expected updates until the device reports the voice done
    };
    const Case cases[] = {
        {0.5, 44100, 1.0f, 1.0f, 30}, {0.5, 44100, 1.0f, 2.0f, 15},
        {0.5, 44100, 1.0f, 0.5f, 60}, {1.0, 44100, 0.0f, 1.0f, 60}, // silent voices still take their time
        {0.5, 22050, 1.0f, 1.0f, 30}, // the clip's own rate, not the mixer's, sets its length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.rate) + " Hz, gain " +
                     std::to_string(c.gain) + ", pitch " + std::to_string(c.pitch));
        const auto voice = device->play(tone(c.seconds, 0.5f, c.rate), c.gain, c.pitch, false);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device->isPlaying(voice));
        const int frames = framesUntilDone(*device, voice);
        EXPECT_NEAR(frames, c.frames, 1);
    }
}

TEST_P(SilentDevice, PitchChangedMidwayShortensTheRest) {
    const auto voice = device->play(tone(1.0), 1.0f, 1.0f, false);
    for (int i = 0; i < 30; ++i)
        device->update(); // half the clip
    ASSERT_TRUE(device->isPlaying(voice));
    device->setPitch(voice, 2.0f);
    EXPECT_NEAR(framesUntilDone(*device, voice), 15, 1);
}

TEST_P(SilentDevice, LoopPlaysUntilStopped) {
    const auto voice = device->play(tone(0.1), 1.0f, 1.0f, true);
    for (int i = 0; i < 120; ++i)
        device->update(); // twenty times the clip
    EXPECT_TRUE(device->isPlaying(voice));
    device->stop(voice);
    EXPECT_FALSE(device->isPlaying(voice));
    device->stop(voice); // again: harmless
    device->update();
    EXPECT_FALSE(device->isPlaying(voice));
}

TEST_P(SilentDevice, NothingToPlayGivesNoVoice) {
    auto empty = std::make_shared<AudioClip>();
    auto noRate = std::make_shared<AudioClip>(*tone(0.1));
    noRate->sampleRate = 0;
    EXPECT_EQ(device->play(nullptr, 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(device->play(empty, 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(device->play(noRate, 1.0f, 1.0f, false), 0u);
    EXPECT_FALSE(device->isPlaying(0));
    device->stop(0);
    device->setGain(12345, 1.0f);
    device->setPitch(12345, 1.0f);
    EXPECT_FALSE(device->isPlaying(12345));
}

TEST_P(SilentDevice, NonsenseGainAndPitchStillPlayAndEnd) {
    const float nan = std::nanf("");
    struct Case {
        float gain, pitch;
        int maxFrames;
    };
    // A pitch of 0 or NaN is raised to the minimum; a huge one is capped, so the clip ends.
    const Case cases[] = {{nan, 1.0f, 8}, {-1.0f, 1.0f, 8}, {INFINITY, 1.0f, 8}, {1.0f, 1000.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gain) + " / " + std::to_string(c.pitch));
        const auto voice = device->play(tone(0.1), c.gain, c.pitch, false);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(device->isPlaying(voice));
        EXPECT_LE(framesUntilDone(*device, voice), c.maxFrames);
    }
    const auto slowest = device->play(tone(0.01), 1.0f, 0.0f, false);
    ASSERT_NE(slowest, 0u);
    const int frames = framesUntilDone(*device, slowest);
    EXPECT_NEAR(frames, 0.01 / AudioDevice::kMinPitch * 60.0, 2);
}

TEST_P(SilentDevice, FullPoolStealsTheOldestVoiceThatDoesNotLoop) {
    auto& d = *device;
    const int capacity = 32;
    const auto clip = tone(5.0);
    const auto music = d.play(clip, 1.0f, 1.0f, true);
    std::vector<AudioDevice::Voice> voices;
    for (int i = 1; i < capacity; ++i)
        voices.push_back(d.play(clip, 1.0f, 1.0f, false));
    for (auto v : voices)
        ASSERT_TRUE(d.isPlaying(v));

    const auto extra = d.play(clip, 1.0f, 1.0f, false);
    ASSERT_NE(extra, 0u);
    EXPECT_TRUE(d.isPlaying(extra));
    EXPECT_TRUE(d.isPlaying(music)) << "the loop is never stolen";
    EXPECT_FALSE(d.isPlaying(voices[0])) << "the oldest one-shot gave way";
    EXPECT_TRUE(d.isPlaying(voices[1]));

    // The stolen handle is stale: using it must not touch the voice that took its place.
    d.stop(voices[0]);
    d.setPitch(voices[0], 16.0f);
    EXPECT_TRUE(d.isPlaying(extra));
    d.update();
    EXPECT_TRUE(d.isPlaying(extra));
}

TEST_P(SilentDevice, PoolOfLoopsRefusesInsteadOfStealing) {
    log::Capture capture;
    const auto clip = tone(0.2);
    std::vector<AudioDevice::Voice> loops;
    for (int i = 0; i < 32; ++i)
        loops.push_back(device->play(clip, 1.0f, 1.0f, true));
    EXPECT_EQ(device->play(clip, 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(device->play(clip, 1.0f, 1.0f, false), 0u);
    EXPECT_LE(capture.lines.size(), 1u) << "a dropped sound is worth one warning, not one per frame";
    for (auto v : loops)
        EXPECT_TRUE(device->isPlaying(v));
    // Once a loop is stopped, its voice is free again.
    device->stop(loops[5]);
    const auto next = device->play(clip, 1.0f, 1.0f, false);
    EXPECT_NE(next, 0u);
    EXPECT_TRUE(device->isPlaying(next));
}

TEST_P(SilentDevice, FinishedVoiceFreesItsSlotWithoutReusingTheId) {
    const auto clip = tone(0.05);
    const auto first = device->play(clip, 1.0f, 1.0f, false);
    framesUntilDone(*device, first);
    const auto second = device->play(clip, 1.0f, 1.0f, false);
    EXPECT_NE(second, first);
    EXPECT_TRUE(device->isPlaying(second));
    EXPECT_FALSE(device->isPlaying(first));
}

INSTANTIATE_TEST_SUITE_P(
    AudioDevices, SilentDevice,
    ::testing::Values(
        DeviceKind{"Loopback", [] { return std::unique_ptr<AudioDevice>(OpenALDevice::openLoopback()); }},
        DeviceKind{"ClockOnly",
                   [] { return std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>()); }}),
    [](const auto& p) { return p.param.name; });

} // namespace
} // namespace engine
