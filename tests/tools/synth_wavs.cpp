// Writes every synthesised clip to a 16-bit WAV file and prints its length, peak and build time,
// so the sound design can be listened to and measured with ordinary tools (sox, an audio editor).
//   synth_wavs OUTPUT_FOLDER
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/sounds/synth.h"

namespace {

// Puts the low byte first, as WAV requires, whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::ofstream& f, uint16_t v) {
    f.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xFFFF)), put16(f, uint16_t(v >> 16));
}

// Returns false if the file cannot be opened or the stream has failed by the last sample.
bool writeWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t bytes = uint32_t(clip.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 1000 samples it is 2036.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, uint32_t(clip.sampleRate));
    // Bytes per second, then bytes per sample frame and bits per sample. All follow from 16-bit
    // mono and must change together with the format.
    put32(f, uint32_t(clip.sampleRate) * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // Clamping comes before the narrowing, or a sample beyond full scale would wrap round to the
    // opposite sign. 1.0 becomes 32767 and -1.0 becomes -32767.
    for (float v : clip.samples)
        put16(f, uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return bool(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_wavs OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // With an error_code the call reports failure here instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "synth_wavs: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }

    struct Builder {
        const char* what;
        // Returns a vector so that single clips and the set from makeHitClips go through the same
        // loop.
        std::function<std::vector<content::ClipPtr>()> build;
    };
    const std::vector<Builder> builders = {
        {"makeHitClips", [] { return content::makeHitClips(); }},
        {"makeShotClip", [] { return std::vector{content::makeShotClip()}; }},
        {"makeFlameClip", [] { return std::vector{content::makeFlameClip()}; }},
        {"makeLaserClip", [] { return std::vector{content::makeLaserClip()}; }},
        {"makeCoinClip", [] { return std::vector{content::makeCoinClip()}; }},
        {"makeClickClip", [] { return std::vector{content::makeClickClip()}; }},
        {"makeMusicLoop", [] { return std::vector{content::makeMusicLoop()}; }},
    };

    std::printf("%-14s %-6s %8s %9s %9s %10s %10s\n", "builder", "clip", "seconds", "peak", "peak dB",
                "build min", "build med");
    int failures = 0;
    for (const Builder& b : builders) {
        std::vector<double> ms;
        std::vector<content::ClipPtr> clips;
        // Each run replaces the clips, so the last run's are the ones measured and written.
        for (int run = 0; run < 15; ++run) {
            const auto t0 = std::chrono::steady_clock::now();
            clips = b.build();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        // Sorting puts the fastest run in front and the median of the 15 at index 7.
        std::sort(ms.begin(), ms.end());
        for (const auto& clip : clips) {
            float peak = 0.0f;
            for (float v : clip->samples)
                peak = std::max(peak, std::fabs(v));
            // The 1e-9 floor keeps log10 away from zero: a silent clip prints -180 dB, a peak of
            // 0.5 about -6.02.
            std::printf("%-14s %-6s %8.3f %9.4f %9.2f %8.3fms %8.3fms\n", b.what, clip->name.c_str(),
                        clip->duration(), peak, 20.0 * std::log10(std::max(peak, 1e-9f)), ms.front(),
                        ms[ms.size() / 2]);
            // A failed write is counted and the loop goes on, so the other clips still get
            // written. The clip's name is the file name, so names must differ between builders.
            if (!writeWav(folder / (clip->name + ".wav"), *clip)) {
                std::fprintf(stderr, "synth_wavs: cannot write %s.wav\n", clip->name.c_str());
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
