// Which slot a new voice goes to, and which voice ids are still current. Every device uses it,
// so the rules for a full pool and for stale handles are the same whether OpenAL mixes the
// sound or only a clock runs: a free slot first, else the oldest voice that does not loop is
// stolen; loops are never stolen, so music survives a burst of effects. A voice id is never
// reused while its slot lives on, so a component holding a stolen voice cannot stop the sound
// that replaced it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class VoicePool {
public:
    using Voice = AudioDevice::Voice;

    explicit VoicePool(int capacity) : slots_(capacity > 0 ? capacity : 0) {}

    int size() const { return int(slots_.size()); }

    // The slot for a new voice, or -1 when every slot holds a loop. stillSounding(slot) tells
    // whether a slot that holds a voice is still audible (it may have ended since the last update).
    // Among free slots the one that rank(slot) ranks highest comes first, the lowest index among
    // equals (OpenAL ranks first the sources that already hold the clip, then the empty ones:
    // queueing a buffer afresh costs OpenAL a heap block every time).
    template <class StillSounding, class Rank> int acquire(StillSounding stillSounding, Rank rank) const {
        int oldest = -1, best = -1, bestRank = 0;
        for (int i = 0; i < size(); ++i) {
            const Slot& s = slots_[i];
            if (s.voice == 0 || !stillSounding(i)) {
                const int r = rank(i);
                if (best < 0 || r > bestRank) best = i, bestRank = r;
                continue;
            }
            if (!s.loop && (oldest < 0 || s.started < slots_[oldest].started)) oldest = i;
        }
        return best >= 0 ? best : oldest;
    }
    template <class StillSounding> int acquire(StillSounding stillSounding) const {
        return acquire(stillSounding, [](int) { return 0; });
    }

    // Gives the slot a fresh voice id (the previous one, if any, turns stale).
    Voice assign(int slot, bool loop) {
        Slot& s = slots_[slot];
        s.voice = nextVoice_;
        s.loop = loop;
        s.started = ++playCount_;
        nextVoice_ = nextVoice_ == UINT32_MAX ? 1 : nextVoice_ + 1;
        return s.voice;
    }

    // The slot that holds this voice now, or -1.
    int slotOf(Voice voice) const {
        if (voice == 0) return -1;
        for (int i = 0; i < size(); ++i)
            if (slots_[i].voice == voice) return i;
        return -1;
    }

    Voice voiceAt(int slot) const { return slots_[slot].voice; }
    void release(int slot) { slots_[slot].voice = 0; }

private:
    struct Slot {
        Voice voice = 0;
        bool loop = false;
        uint64_t started = 0;
    };
    std::vector<Slot> slots_;
    Voice nextVoice_ = 1;
    uint64_t playCount_ = 0;
};

} // namespace engine
