// Animation (the legacy kind): a set of named procedural clips on its object's transform, played one
// at a time by name. Simpler than the Animator: no parameters, no states; a one-shot clip plays once
// and the object returns to its rest pose, a looping clip plays until stopped or replaced.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/animation/procedural_clip.h"
#include "engine/core/component.h"
#include "engine/core/runtime_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation final : public Component {
    ENGINE_COMPONENT(Animation)
public:
    std::string clip;              // the default clip; empty: the first one added
    bool playAutomatically = true; // play the default clip on start

    // A clip with the name of an existing one replaces it.
    void addClip(ProceduralClip clip);
    const ProceduralClip* getClip(std::string_view name) const;
    size_t clipCount() const { return clips_.size(); }

    // Plays from the beginning, replacing whatever plays now. The rest pose is captured the first time
    // anything plays. An unknown name logs a warning and returns false.
    bool play();
    bool play(std::string_view name);
    bool isPlaying() const { return live_->playing >= 0; }
    bool isPlaying(std::string_view name) const;
    // Stops at once and puts the rest pose back.
    void stop();

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    int indexOf(std::string_view name) const;

    std::vector<ProceduralClip> clips_;

    // A copy (instantiate) starts still, with its own rest pose.
    struct Live {
        ClipPlayer player;
        int playing = -1;
    };
    RuntimeState<Live> live_;
};

} // namespace engine
