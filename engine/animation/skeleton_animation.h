// SkeletonAnimation: plays skeleton clips on the bones below its object, one clip at a time, by name.
// Each bone is moved relative to its own rest pose (taken when a clip first moves it) and put back
// when the clip stops or ends, as the legacy Animation does for one transform. Bones are found by
// name when a clip starts; a bone the skeleton lacks is reported once and its track left out.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton_clip.h"
#include "engine/core/component.h"
#include "engine/core/runtime_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonAnimation final : public Component {
    ENGINE_COMPONENT(SkeletonAnimation)
public:
    std::string clip;              // the default clip; empty: the first one added
    bool playAutomatically = true; // play the default clip on start
    float speed = 1.0f;            // clip seconds per game second

    // A clip with the name of an existing one replaces it.
    void addClip(SkeletonClip clip);
    const SkeletonClip* getClip(std::string_view name) const;

    // Plays from the beginning, replacing whatever plays now. An unknown name logs a warning and
    // returns false.
    bool play();
    bool play(std::string_view name);
    bool isPlaying() const { return live_->playing >= 0; }
    // Seconds into the clip that plays.
    double time() const { return live_->time; }
    // Stops at once and puts every bone's rest pose back.
    void stop();

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    int indexOf(std::string_view name) const;
    Transform* findBone(std::string_view name) const;

    std::vector<SkeletonClip> clips_;

    struct Bone {
        Ref<Transform> transform;
        ClipPlayer player;
        size_t track = 0;
    };
    // A copy (instantiate) starts still and finds its own bones.
    struct Live {
        int playing = -1;
        double time = 0.0;
        std::vector<Bone> bones;
    };
    RuntimeState<Live> live_;
};

} // namespace engine
