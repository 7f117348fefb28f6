// What only the OpenAL device does: it really mixes (the loopback renders what a speaker would get)
// and uploads each clip once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/audio/openal/openal_device.h"
#include "support/tone.h"

namespace engine {
namespace {

using test_support::tone;

// Every machine we build on has OpenAL Soft with ALC_SOFT_loopback; without it the game would fall
// back to the clock-only device and these tests would prove nothing, so they fail instead of skipping.
constexpr const char* kNoLoopback =
    "OpenAL offers no loopback device (ALC_SOFT_loopback): is OpenAL Soft (libopenal1) installed?";

class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        device = OpenALDevice::openLoopback();
        ASSERT_TRUE(device) << kNoLoopback;
    }
    // Peak of the frame rendered after playing the clip with these gains.
    float peakOf(const std::shared_ptr<const AudioClip>& clip, float gain, float listener = 1.0f) {
        device->setListenerGain(listener);
        const auto voice = device->play(clip, gain, 1.0f, false);
        device->update();
        const float peak = device->lastFramePeak();
        device->stop(voice);
        device->update();
        return peak;
    }
    std::unique_ptr<OpenALDevice> device;
};

TEST_F(Loopback, RendersOneFrameOfSamplesPerUpdate) {
    EXPECT_EQ(device->renderedFrames(), 0u);
    for (int i = 0; i < 3; ++i)
        device->update();
    EXPECT_EQ(device->renderedFrames(), 3u * 735u); // 44100 / 60
    EXPECT_EQ(device->lastFramePeak(), 0.0f) << "nothing plays, nothing is heard";
}

TEST_F(Loopback, GainsScaleWhatIsMixed) {
    const auto clip = tone(1.0);
    const float full = peakOf(clip, 1.0f);
    ASSERT_GT(full, 0.1f);
    EXPECT_NEAR(peakOf(clip, 0.5f) / full, 0.5f, 0.03f);
    EXPECT_NEAR(peakOf(clip, 1.0f, 0.5f) / full, 0.5f, 0.03f) << "listener gain";
    EXPECT_EQ(peakOf(clip, 1.0f, 0.0f), 0.0f);

    // A muted voice is silent but still playing.
    device->setListenerGain(1.0f);
    const auto muted = device->play(clip, 0.0f, 1.0f, false);
    device->update();
    EXPECT_TRUE(device->isPlaying(muted));
    EXPECT_EQ(device->lastFramePeak(), 0.0f);
    device->setGain(muted, 1.0f);
    device->update(); // OpenAL ramps a gain change over the first frame
    device->update();
    EXPECT_NEAR(device->lastFramePeak(), full, 0.03f * full);
}

TEST_F(Loopback, OutOfRangeSamplesAreClampedNotMixedRaw) {
    auto wild = tone(0.5, 1.0f);
    for (std::size_t i = 0; i < wild->samples.size(); i += 7)
        wild->samples[i] = 40.0f;
    wild->samples[3] = std::nanf("");
    const float reference = peakOf(tone(0.5, 1.0f), 1.0f);
    const float peak = peakOf(wild, 1.0f);
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LE(peak, reference * 1.05f);
}

TEST_F(Loopback, EachClipIsUploadedOnceAndFreedWhenLetGo) {
    auto a = tone(0.05);
    auto b = tone(0.05);
    device->play(a, 1.0f, 1.0f, false);
    device->play(a, 1.0f, 1.0f, false);
    EXPECT_EQ(device->cachedClipCount(), 1u);
    device->play(b, 1.0f, 1.0f, false);
    EXPECT_EQ(device->cachedClipCount(), 2u);

    // Letting go of a clip while it plays keeps it alive until its voices end.
    const std::weak_ptr<const AudioClip> watch = a;
    a.reset();
    device->update();
    EXPECT_FALSE(watch.expired());
    for (int i = 0; i < 10; ++i)
        device->update();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(device->cachedClipCount(), 1u);
}

TEST_F(Loopback, NewClipAtAFreedClipsAddressGetsItsOwnSound) {
    // Both clips live in one block, the way an allocator reuses the memory of a freed clip.
    alignas(AudioClip) static unsigned char block[sizeof(AudioClip)];
    auto inBlock = [](const AudioClip& c) {
        return std::shared_ptr<AudioClip>(new (block) AudioClip(c), [](AudioClip* p) { p->~AudioClip(); });
    };
    const auto quietTone = tone(0.5, 0.25f);
    const float quiet = peakOf(quietTone, 1.0f);
    auto loud = inBlock(*tone(0.5, 0.5f));
    device->stop(device->play(loud, 1.0f, 1.0f, false));
    loud.reset(); // no update in between: the cache still holds the loud clip's entry
    auto next = inBlock(*quietTone);
    ASSERT_EQ(static_cast<void*>(next.get()), static_cast<void*>(block));
    EXPECT_NEAR(peakOf(next, 1.0f), quiet, 0.03f * quiet);
    EXPECT_EQ(device->cachedClipCount(), 2u); // the quiet tone and the new clip, not the loud one
}

// A voice keeps its buffer after it ends, so that the clip plays there again without a new queue:
// the replay must still start from the beginning and sound as loud.
TEST_F(Loopback, AClipPlayedAgainWhereItEndedSoundsFromItsStart) {
    const auto clip = tone(0.05);
    const float first = peakOf(clip, 1.0f);
    ASSERT_GT(first, 0.1f);
    const auto ended = device->play(clip, 1.0f, 1.0f, false);
    for (int i = 0; i < 10; ++i)
        device->update();
    ASSERT_FALSE(device->isPlaying(ended));
    const auto again = device->play(clip, 1.0f, 1.0f, false);
    device->update();
    EXPECT_TRUE(device->isPlaying(again));
    EXPECT_NEAR(device->lastFramePeak(), first, 0.03f * first);
    EXPECT_EQ(device->cachedClipCount(), 1u);
}

// A prepared clip is uploaded before its first play and parked on a free voice; preparing more clips
// than there are voices must still leave every voice to the sounds that play together.
TEST_F(Loopback, PreparedClipsPlayAtOnceAndLeaveEveryVoiceToPlay) {
    const auto reference = tone(0.5);
    const float full = peakOf(reference, 1.0f);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 0; i < OpenALDevice::kDefaultVoices + 8; ++i) {
        clips.push_back(tone(0.5));
        device->prepare(clips.back());
        device->prepare(clips.back()); // twice: still one buffer
    }
    EXPECT_EQ(device->cachedClipCount(), clips.size() + 1);
    EXPECT_NEAR(peakOf(clips.back(), 1.0f), full, 0.03f * full); // it starts from its beginning

    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < OpenALDevice::kDefaultVoices; ++i)
        voices.push_back(device->play(clips[size_t(i) % 3], 1.0f, 1.0f, false));
    device->update();
    for (AudioDevice::Voice v : voices)
        EXPECT_TRUE(device->isPlaying(v));
}

TEST_F(Loopback, TwoDevicesKeepTheirOwnVoices) {
    auto other = OpenALDevice::openLoopback();
    ASSERT_TRUE(other) << kNoLoopback;
    const auto clip = tone(0.5);
    const auto mine = device->play(clip, 1.0f, 1.0f, false);
    const auto theirs = other->play(clip, 1.0f, 1.0f, false);
    for (int i = 0; i < 40; ++i)
        device->update(); // only this one advances
    EXPECT_FALSE(device->isPlaying(mine));
    EXPECT_TRUE(other->isPlaying(theirs));
    EXPECT_EQ(other->cachedClipCount(), 1u);
}

} // namespace
} // namespace engine
