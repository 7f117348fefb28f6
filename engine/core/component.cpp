/*
 * Implements a component's enabled switch, its calls by name, and the routines and timers it owns.
 * Names of methods to call resolve through the class's method table; routines and timers are
 * handed to the engine with this component as owner, and are not stored here.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyPending_) return;
    enabled_ = enabled;
    // In these cases only the flag changes: the engine is not asked to wake or disable anything
    // now.
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy() || engine().batchDepth_ > 0) return;
    if (enabled)
        engine().wake(*owner_);
    else
        engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

bool Component::call(std::string_view method, const Variant& arg) {
    const MethodTable* table = methods();
    const MethodTable::Invoker* invoker = table ? table->find(method) : nullptr;
    if (!invoker) return false;
    (*invoker)(*this, arg);
    return true;
}

RoutineId Component::startRoutine(Routine routine) {
    return engine().startRoutine(*this, std::move(routine));
}

RoutineId Component::startRoutine(std::string_view name) {
    const MethodTable* table = methods();
    if (!table || !table->has(name)) {
        log::warning(std::string("Coroutine '") + std::string(name) + "' couldn't be started: " + typeName() +
                     " has no such routine");
        return 0;
    }
    // call() reports only whether the method exists, so the id is read off the engine's counter:
    // if it stood at 7 and moved, the routine got 7; if it did not move, nothing started and the
    // result is 0.
    RoutineId before = engine().nextRoutineId_;
    call(name);
    return engine().nextRoutineId_ != before ? before : 0;
}

void Component::stopRoutine(RoutineId id) {
    engine().stopRoutine(id);
}
void Component::stopAllRoutines() {
    engine().stopAllRoutines(*this);
}

void Component::invoke(std::string_view method, double delay) {
    engine().addTimer(*this, std::string(method), delay, -1);
}

void Component::invokeRepeating(std::string_view method, double delay, double rate) {
    // A negative rate marks a one-shot timer, as invoke passes, so it is raised to 0 here to keep
    // the timer repeating.
    engine().addTimer(*this, std::string(method), delay, rate < 0 ? 0 : rate);
}

void Component::cancelInvoke(std::string_view method) {
    engine().cancelTimers(*this, method);
}
bool Component::isInvoking(std::string_view method) const {
    return engine().hasTimer(*this, method);
}

double Component::time() const {
    return engine().time();
}
double Component::deltaTime() const {
    return engine().deltaTime();
}

} // namespace engine
