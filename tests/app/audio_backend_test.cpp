// The program's choice of audio device: headless runs mix on OpenAL's loopback device without a
// word; a desktop without a sound card says once why it is quiet and still keeps voices truthful.
#include "app/audio_backend.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"
#include "support/tone.h"

#include <gtest/gtest.h>

namespace {

using test_support::tone;

TEST(CreateAudioDevice, HeadlessMixesOnTheLoopbackDeviceWithoutAWord) {
    engine::log::Capture capture;
    auto device = app::createAudioDevice(true);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->isSilent());
    EXPECT_NE(dynamic_cast<engine::OpenALDevice*>(device.get()), nullptr)
        << "the headless game should mix with OpenAL, not only keep time";
    EXPECT_TRUE(capture.lines.empty()) << capture.lines.front();
    const auto voice = device->play(tone(0.1), 1.0f, 1.0f, false);
    EXPECT_TRUE(device->isPlaying(voice));
}

TEST(CreateAudioDevice, DesktopWithoutSoundCardWarnsOnceAndStillPlays) {
    engine::log::Capture capture;
    auto device = app::createAudioDevice(false);
    ASSERT_TRUE(device);
    int warnings = 0;
    for (const auto& line : capture.lines)
        warnings += line.starts_with("warning: ");
    // On a machine with a sound card there is nothing to warn about.
    EXPECT_EQ(warnings, device->isSilent() ? 1 : 0);
    const auto voice = device->play(tone(0.1), 1.0f, 1.0f, false);
    EXPECT_TRUE(device->isPlaying(voice));
}

} // namespace
