#include "engine/audio/openal/openal_device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/voice_pool.h"
#include "engine/core/log.h"

namespace engine {

struct OpenALDevice::Impl {
    struct CachedClip {
        std::weak_ptr<const AudioClip> clip; // tells a live clip from a new one at a reused address
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool floatBuffers = false; // AL_EXT_FLOAT32: upload the clip's floats as they are

    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool renderFloat = true;
    int frameSamples = 0;
    std::vector<float> renderF;
    std::vector<int16_t> renderS;
    std::size_t rendered = 0;

    std::vector<ALuint> sources;
    std::vector<std::shared_ptr<const AudioClip>> playing; // per source, held while its voice plays
    std::vector<ALuint> attached; // per source, the buffer it holds, playing or not (0: none)
    VoicePool pool{0};
    std::unordered_map<const AudioClip*, CachedClip> buffers;

    bool warnedFull = false;
    bool warnedDisconnect = false;

    ~Impl() {
        if (context) {
            makeCurrent();
            for (ALuint s : sources) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
            if (!sources.empty()) alDeleteSources(ALsizei(sources.size()), sources.data());
            for (auto& [_, c] : buffers)
                alDeleteBuffers(1, &c.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Several devices may live side by side (tests do that); OpenAL has one current context.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    bool finishSetup(int voices) {
        if (!context || !alcMakeContextCurrent(context)) return false;
        floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        alGetError();
        for (int i = 0; i < voices; ++i) {
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break; // the mixer may offer fewer sources than asked
            // Voices are not placed in the world: relative to the listener, at its position.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
            sources.push_back(s);
        }
        if (sources.empty()) return false;
        if (int(sources.size()) < voices)
            log::warning("audio: OpenAL offers " + std::to_string(sources.size()) + " of " +
                         std::to_string(voices) + " voices");
        playing.resize(sources.size());
        attached.resize(sources.size());
        pool = VoicePool(int(sources.size()));
        return true;
    }

    bool sounding(int slot) const {
        ALint state = AL_STOPPED;
        alGetSourcei(sources[slot], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // The buffer stays attached to the stopped source until its clip dies: playing that clip
    // there again then needs no new queue, and every new queue costs OpenAL a heap block.
    void clear(int slot) {
        alSourceStop(sources[slot]);
        playing[slot].reset();
        pool.release(slot);
    }

    // Before a buffer is deleted: OpenAL refuses to delete one that a source still holds.
    void detachEverywhere(ALuint buffer) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (attached[i] == buffer) {
                alSourcei(sources[i], AL_BUFFER, 0);
                attached[i] = 0;
            }
    }

    ALuint upload(const AudioClip& clip) {
        if (clip.samples.size() > std::size_t(INT_MAX / 4)) {
            log::warning("audio: clip '" + clip.name + "' is too long to play");
            return 0;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            log::warning("audio: no buffer for clip '" + clip.name + "'");
            return 0;
        }
        // Out-of-range and NaN samples would reach the mixer as they are; clamp them once here.
        auto clean = [](float v) { return v > 1.0f ? 1.0f : (v >= -1.0f ? v : (v < -1.0f ? -1.0f : 0.0f)); };
        const ALsizei count = ALsizei(clip.samples.size());
        // A clip already in range (every synthesised one) goes to OpenAL as it is: a cleaned copy of
        // the music loop alone was 2.8 MB of fresh pages at start-up.
        const bool inRange = std::all_of(clip.samples.begin(), clip.samples.end(),
                                         [](float v) { return v >= -1.0f && v <= 1.0f; });
        if (floatBuffers && inRange) {
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, clip.samples.data(), count * ALsizei(sizeof(float)),
                         clip.sampleRate);
        } else if (floatBuffers) {
            std::vector<float> data(clip.samples.size());
            std::transform(clip.samples.begin(), clip.samples.end(), data.begin(), clean);
            alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, data.data(), count * ALsizei(sizeof(float)),
                         clip.sampleRate);
        } else {
            std::vector<int16_t> data(clip.samples.size());
            std::transform(clip.samples.begin(), clip.samples.end(), data.begin(),
                           [&](float v) { return int16_t(std::lround(clean(v) * 32767.0f)); });
            alBufferData(buffer, AL_FORMAT_MONO16, data.data(), count * ALsizei(sizeof(int16_t)),
                         clip.sampleRate);
        }
        if (alGetError() != AL_NO_ERROR) {
            log::warning("audio: OpenAL refused clip '" + clip.name + "'");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.buffer;
            // A clip that died and a new one born at its address: no voice plays the old buffer
            // (voices hold their clip), so it can go.
            detachEverywhere(it->second.buffer);
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        const ALuint buffer = upload(*clip);
        if (buffer) buffers.emplace(clip.get(), CachedClip{clip, buffer});
        return buffer;
    }

    // The loudest sample is only worked out when asked for (tests and diagnostics): a scan of
    // every rendered sample each frame cost a sixth as much as the mixing itself.
    void render() {
        if (renderFloat)
            renderSamples(device, renderF.data(), frameSamples);
        else
            renderSamples(device, renderS.data(), frameSamples);
        rendered += std::size_t(frameSamples);
    }

    float peak() const {
        if (renderFloat) {
            float loudest = 0.0f;
            for (float v : renderF)
                loudest = std::max(loudest, std::fabs(v));
            return loudest;
        }
        int loudest = 0;
        for (int16_t v : renderS)
            loudest = std::max(loudest, std::abs(int(v)));
        return float(loudest) / 32768.0f;
    }

    void checkConnected() {
        if (warnedDisconnect || !alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return;
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        if (connected == ALC_FALSE) {
            // OpenAL stops every source of a lost device, so voices read as finished from now on.
            log::warning("audio: the sound device was disconnected; sound is off");
            warnedDisconnect = true;
        }
    }
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALDevice::~OpenALDevice() = default;

namespace {

// Whether this machine has anywhere to send sound: a sound server, or an ALSA card. Without one,
// opening the default device only fills the terminal with ALSA's own complaints before failing.
bool soundOutputLikely() {
    if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec)) return true;
    }
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return !std::filesystem::exists("/proc/version"); // Linux without ALSA has no card
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") == std::string::npos;
}

} // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::openDefault(int voices) {
    if (!soundOutputLikely()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->finishSetup(voices)) return nullptr;
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

std::unique_ptr<OpenALDevice> OpenALDevice::openLoopback(int voices) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openDevice || !formatSupported || !renderSamples) return nullptr;

    auto impl = std::make_unique<Impl>();
    impl->device = openDevice(nullptr);
    if (!impl->device) return nullptr;
    impl->loopback = true;
    impl->renderSamples = renderSamples;
    // One channel: nobody hears the loopback, and every voice still goes through the mixer, for a
    // fifth less work than two.
    impl->renderFloat = formatSupported(impl->device, kLoopbackRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT);
    if (!impl->renderFloat && !formatSupported(impl->device, kLoopbackRate, ALC_MONO_SOFT, ALC_SHORT_SOFT))
        return nullptr;
    // Only our own voices, and no effect sends: each voice's bookkeeping is zeroed memory that the
    // context would otherwise fill page by page at start-up.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 impl->renderFloat ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_MONO_SOURCES,
                                 voices,
                                 ALC_STEREO_SOURCES,
                                 0,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->finishSetup(voices)) return nullptr;
    impl->frameSamples = int(std::lround(kLoopbackRate * kFrameSeconds));
    if (impl->renderFloat)
        impl->renderF.resize(std::size_t(impl->frameSamples));
    else
        impl->renderS.resize(std::size_t(impl->frameSamples));
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

AudioDevice::Voice OpenALDevice::play(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch,
                                      bool loop) {
    if (!clip || !clip->playable()) return 0;
    Impl& d = *impl_;
    d.makeCurrent();
    const ALuint buffer = d.bufferFor(clip);
    if (!buffer) return 0;
    const int slot =
        d.pool.acquire([&d](int i) { return d.sounding(i); },
                       [&d, buffer](int i) { return d.attached[i] == buffer ? 2 : d.attached[i] == 0; });
    if (slot < 0) {
        if (!d.warnedFull) log::warning("audio: every voice is held by a loop; a sound was dropped");
        d.warnedFull = true;
        return 0;
    }
    const ALuint source = d.sources[slot];
    d.clear(slot);
    if (d.attached[slot] != buffer) {
        alSourcei(source, AL_BUFFER, ALint(buffer));
        d.attached[slot] = buffer;
    }
    alSourcef(source, AL_GAIN, sanitiseGain(gain));
    alSourcef(source, AL_PITCH, sanitisePitch(pitch));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    d.playing[slot] = clip;
    return d.pool.assign(slot, loop);
}

// The buffer is made now, and a voice that holds nothing yet takes it, because attaching a buffer to a
// voice costs OpenAL a heap block. With more voices than clips every clip keeps one voice of its own
// and the rest stay free for the sounds that overlap.
void OpenALDevice::prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !clip->playable()) return;
    Impl& d = *impl_;
    d.makeCurrent();
    const ALuint buffer = d.bufferFor(clip);
    if (!buffer) return;
    if (std::find(d.attached.begin(), d.attached.end(), buffer) != d.attached.end()) return;
    for (size_t i = 0; i < d.sources.size(); ++i)
        if (d.attached[i] == 0 && !d.playing[i]) {
            alSourcei(d.sources[i], AL_BUFFER, ALint(buffer));
            d.attached[i] = buffer;
            return;
        }
}

void OpenALDevice::stop(Voice voice) {
    const int slot = impl_->pool.slotOf(voice);
    if (slot < 0) return;
    impl_->makeCurrent();
    impl_->clear(slot);
}

void OpenALDevice::setGain(Voice voice, float gain) {
    const int slot = impl_->pool.slotOf(voice);
    if (slot < 0) return;
    impl_->makeCurrent();
    alSourcef(impl_->sources[slot], AL_GAIN, sanitiseGain(gain));
}

void OpenALDevice::setPitch(Voice voice, float pitch) {
    const int slot = impl_->pool.slotOf(voice);
    if (slot < 0) return;
    impl_->makeCurrent();
    alSourcef(impl_->sources[slot], AL_PITCH, sanitisePitch(pitch));
}

bool OpenALDevice::isPlaying(Voice voice) const {
    const int slot = impl_->pool.slotOf(voice);
    if (slot < 0) return false;
    impl_->makeCurrent();
    return impl_->sounding(slot);
}

void OpenALDevice::setListenerGain(float gain) {
    impl_->makeCurrent();
    alListenerf(AL_GAIN, sanitiseGain(gain));
}

void OpenALDevice::update() {
    Impl& d = *impl_;
    d.makeCurrent();
    if (d.loopback)
        d.render();
    else
        d.checkConnected();
    for (int i = 0; i < d.pool.size(); ++i)
        if (d.pool.voiceAt(i) != 0 && !d.sounding(i)) d.clear(i);
    // Clips nobody holds any more give their buffers back.
    for (auto it = d.buffers.begin(); it != d.buffers.end();) {
        if (it->second.clip.expired()) {
            d.detachEverywhere(it->second.buffer);
            alDeleteBuffers(1, &it->second.buffer);
            it = d.buffers.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenALDevice::isSilent() const {
    return impl_->loopback;
}
int OpenALDevice::voiceCapacity() const {
    return impl_->pool.size();
}
std::size_t OpenALDevice::cachedClipCount() const {
    return impl_->buffers.size();
}
float OpenALDevice::lastFramePeak() const {
    return impl_->peak();
}
std::size_t OpenALDevice::renderedFrames() const {
    return impl_->rendered;
}

} // namespace engine
