// Animator: a small state machine of procedural clips on its object's transform, driven by trigger
// and boolean parameters. Content configures the states; game code only sets parameters
// (`setTrigger("hit")`, `setBool("spin", true)`).
//
// Rules, checked every update in game time:
// - A state with a trigger is entered from any state when its trigger is set (and its condition, if
//   it has one, holds). Entering consumes the trigger; a trigger set while its own clip plays
//   restarts the clip. When several triggers are pending, the earliest declared state wins and the
//   others wait for a later frame.
// - A state with only a condition is entered from the default state while its bool is true, repeats
//   its clip meanwhile, and is left for the default state as soon as the bool turns false.
// - When a one-shot clip ends, the state's `next` follows (the default state when empty).
// - The rest pose is captured on the animator's first update; every clip is evaluated against it
//   and it is put back when a clip ends or is interrupted, so repeated hits never drift. Call
//   captureRestPose() after moving an animated object on purpose.
// - Disabling the animator puts the rest pose back and returns to the default state.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/animation/procedural_clip.h"
#include "engine/core/component.h"
#include "engine/core/runtime_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    std::string trigger;   // enters this state from any state; empty: none
    std::string condition; // bool parameter: the state lasts while it is true; empty: none
    ProceduralClip clip;   // an idle clip by default
    std::string next;      // follows a one-shot clip; empty: the default state
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    // The state the animator rests in. When no state has this name it is an implicit idle state.
    std::string defaultState = "idle";

    // Adds a state and declares its trigger and condition as parameters. A state with the name of
    // an existing one replaces it.
    void addState(AnimatorState state);
    // Parameters no state uses yet (game code may set them; they then simply do nothing).
    void addTrigger(std::string name);
    void addBool(std::string name, bool initial = false);
    const std::vector<AnimatorState>& states() const { return states_; }

    // An unknown parameter logs "Parameter 'x' does not exist." once per name and does nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const; // false when unknown
    bool hasParameter(std::string_view name) const;

    const std::string& currentState() const;
    // Whether the animator is anywhere but its default state.
    bool isPlaying() const;
    // Seconds since the current state was entered.
    double stateTime() const { return live_->player.time(); }

    // Adopts the transform's current local pose as the rest pose (after a deliberate move).
    void captureRestPose();

    void fields(FieldVisitor& v) override;
    void update() override;
    void onDisable() override;

private:
    static constexpr int kImplicitDefault = -1;
    static constexpr int kNoChange = -2;

    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool value = false;
    };
    Parameter* findParameter(std::string_view name);
    const Parameter* findParameter(std::string_view name) const;
    // The parameter of that kind; otherwise logs a warning (once per name) and returns none.
    Parameter* requireParameter(std::string_view name, bool isTrigger) const;
    void declare(const std::string& name, bool isTrigger);
    int stateIndex(std::string_view name) const;
    int defaultIndex() const { return stateIndex(defaultState); }
    int followerOf(int state) const;
    bool conditionHolds(const AnimatorState& s) const;
    int chooseTransition();
    void enter(int state);

    std::vector<AnimatorState> states_;
    std::vector<Parameter> parameters_;

    // What the animator is doing right now; a copy (instantiate) starts fresh in its default state.
    struct Live {
        ClipPlayer player;
        int state = kImplicitDefault;
        bool entered = false; // whether the default state has been resolved
        mutable std::vector<std::string> warned;
    };
    RuntimeState<Live> live_;
};

} // namespace engine
