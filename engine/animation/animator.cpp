/*
 * Runs one clip at a time on the transform and switches between clips according to named trigger
 * and bool parameters. The setters only change parameter values; update() reads them through
 * chooseTransition(), switches with enter(), then advances the current state's clip in the
 * ClipPlayer. States are tracked by index, with -1 for a default state that has no entry in
 * states_. The default state is looked up at the first update, so it may be added after other
 * states.
 */
#include "engine/animation/animator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void Animator::addState(AnimatorState state) {
    if (!state.trigger.empty()) declare(state.trigger, true);
    if (!state.condition.empty()) declare(state.condition, false);
    int existing = stateIndex(state.name);
    if (existing >= 0)
        states_[size_t(existing)] = std::move(state);
    else
        states_.push_back(std::move(state));
}

void Animator::addTrigger(std::string name) {
    declare(name, true);
}

void Animator::addBool(std::string name, bool initial) {
    declare(name, false);
    if (Parameter* p = findParameter(name); p && !p->isTrigger) p->value = initial;
}

// The first declaration of a name fixes its kind; later ones are ignored, even when they ask for
// the other kind.
void Animator::declare(const std::string& name, bool isTrigger) {
    if (findParameter(name)) return;
    parameters_.push_back({name, isTrigger, false});
}

Animator::Parameter* Animator::findParameter(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::findParameter(std::string_view name) const {
    return const_cast<Animator*>(this)->findParameter(name);
}

// Unknown names and wrong kinds share one list, so a name reported for one cause stays silent for
// the other.
Animator::Parameter* Animator::requireParameter(std::string_view name, bool isTrigger) const {
    Parameter* p = const_cast<Animator*>(this)->findParameter(name);
    if (p && p->isTrigger == isTrigger) return p;
    // Game code sets parameters every hit; one line per name says it all without flooding the log.
    auto& warned = live_->warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        if (!p)
            log::warning("Parameter '" + std::string(name) + "' does not exist.");
        else
            log::warning("Parameter '" + std::string(name) + "' is a " + (p->isTrigger ? "trigger" : "bool") +
                         ", not a " + (isTrigger ? "trigger" : "bool") + ".");
    }
    return nullptr;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = requireParameter(name, true)) p->value = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = requireParameter(name, true)) p->value = false;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = requireParameter(name, false)) p->value = value;
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = requireParameter(name, false);
    return p && p->value;
}

bool Animator::hasParameter(std::string_view name) const {
    return findParameter(name) != nullptr;
}

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return kImplicitDefault;
}

const std::string& Animator::currentState() const {
    if (!live_->entered || live_->state < 0) return defaultState;
    return states_[size_t(live_->state)].name;
}

bool Animator::isPlaying() const {
    return live_->entered && live_->state != defaultIndex();
}

void Animator::captureRestPose() {
    live_->player.captureRest(transform());
}

// A `next` that names no existing state falls back to the default state, just as an empty one
// does.
int Animator::followerOf(int state) const {
    if (state >= 0) {
        const std::string& next = states_[size_t(state)].next;
        if (!next.empty() && stateIndex(next) >= 0) return stateIndex(next);
    }
    return defaultIndex();
}

bool Animator::conditionHolds(const AnimatorState& s) const {
    if (s.condition.empty()) return true;
    const Parameter* p = findParameter(s.condition);
    return p && p->value;
}

// Triggers are tried before conditions. With "hit" declared before "fall" and both their triggers
// set, this update enters "hit" and clears only its trigger; the next one enters "fall" and
// interrupts it. A trigger whose state's condition fails stays set.
int Animator::chooseTransition() {
    for (size_t i = 0; i < states_.size(); ++i) {
        const AnimatorState& s = states_[i];
        if (s.trigger.empty()) continue;
        Parameter* p = findParameter(s.trigger);
        if (p && p->value && conditionHolds(s)) {
            p->value = false;
            return int(i);
        }
    }
    const int current = live_->state;
    const int home = defaultIndex();
    // Only the default state looks for condition-only states to enter. Any other state that names
    // a condition is left once that is false, even in mid-clip and even if a trigger entered it.
    if (current == home) {
        for (size_t i = 0; i < states_.size(); ++i) {
            const AnimatorState& s = states_[i];
            if (int(i) != home && s.trigger.empty() && !s.condition.empty() && conditionHolds(s))
                return int(i);
        }
    } else if (current >= 0 && !conditionHolds(states_[size_t(current)])) {
        return home;
    }
    return kNoChange;
}

void Animator::enter(int state) {
    // Has to run before the new clip writes, so that parts only the old clip animated do not stay
    // displaced.
    live_->player.restore(transform());
    live_->state = state;
    live_->player.begin();
}

void Animator::update() {
    Transform& t = transform();
    if (!live_->player.hasRest()) live_->player.captureRest(t);
    if (!live_->entered) {
        live_->entered = true;
        live_->state = defaultIndex();
        live_->player.begin();
    }
    // Transitions come before the advance, so a newly entered state plays its first step in this
    // same frame.
    if (int target = chooseTransition(); target != kNoChange) enter(target);
    if (live_->state < 0) return;
    const AnimatorState& s = states_[size_t(live_->state)];
    // Time past the end is dropped: a 0.25 s clip that ends at 0.3 s starts its follower at 0, not
    // at 0.05.
    if (live_->player.advance(s.clip, t, engine().deltaTime())) {
        // A state held by a bool repeats its clip for as long as the bool stays true.
        if (s.condition.empty()) live_->state = followerOf(live_->state);
        live_->player.begin();
    }
}

// Before the first update no clip has written anything, so there is nothing to undo. Parameters
// keep their values, so a pending trigger can still fire at a later update.
void Animator::onDisable() {
    if (!live_->entered) return;
    enter(defaultIndex());
}

void Animator::fields(FieldVisitor& v) {
    v("defaultState", defaultState);
    std::string current = currentState();
    bool playing = isPlaying();
    std::vector<std::string> names;
    for (const AnimatorState& s : states_)
        names.push_back(s.name);
    v("currentState", current);
    v("playing", playing);
    v("states", names);
}

} // namespace engine
