// The scheduler of timed routines and of timers that invoke methods by name.
#include "engine/core/engine.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

// Runs the routine up to its first suspension before returning. 0 means it never started; a
// routine that finished in that first step still gets an id.
RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy_ || owner.gameObject().isTemplate()) {
        log::warning(std::string("Coroutine couldn't be started because the game object '") +
                     owner.gameObject().name() + "' is inactive");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    // Listed before it first runs, so that stopAllRoutines called from its own body finds it.
    routines_.push_back({id, owner.id(), h, {}, 0, frameCount_, false});
    ++routineDepth_;
    h.resume();
    --routineDepth_;
    // The body may have started other routines and moved the vector, so the entry is looked up
    // again by id.
    for (size_t i = routines_.size(); i-- > 0;)
        if (routines_[i].id == id) {
            RunningRoutine& r = routines_[i];
            if (h.done() || r.stopped) {
                // Erased at once only when no routine is running. If routine A starts B and B ends
                // immediately, the depth is still 1 here, so B is just marked: erasing could shift
                // entries an outer loop indexes.
                if (routineDepth_ == 0 && !r.stopped) {
                    h.destroy();
                    routines_.erase(routines_.begin() + long(i));
                } else {
                    r.stopped = true;
                }
            } else {
                r.wait = h.promise().wait;
                r.waitStart = time();
                r.suspendFrame = frameCount_;
            }
            break;
        }
    return id;
}

// Only marks the entry: a routine may stop itself, and its coroutine frame must not be destroyed
// while it runs.
void Engine::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
}

void Engine::stopAllRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == owner.id()) r.stopped = true;
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (const auto& r : routines_)
        if (!r.stopped && ObjectRegistry::instance().get(r.owner)) ++n;
    return n;
}

void Engine::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped) continue;
        if (!ObjectRegistry::instance().get(r.owner)) {
            r.stopped = true;
            continue;
        }
        // One step per frame at most: suspended in frame 10, it can resume from frame 11.
        if (r.suspendFrame >= frameCount_) continue;
        // A wait of 0.5 seconds begun at 2.0 ends in the first pass where the time, plus the
        // epsilon, reaches 2.5.
        if (r.wait.kind == RoutineWait::Kind::Seconds && time() + kTimeEpsilon < r.waitStart + r.wait.seconds)
            continue;
        Routine::Handle h = r.handle;
        RoutineId id = r.id;
        ++routineDepth_;
        h.resume();
        --routineDepth_;
        RunningRoutine& after = routines_[i]; // the vector may have grown
        if (after.id != id) continue;
        if (h.done()) {
            after.stopped = true;
        } else {
            after.wait = h.promise().wait;
            after.waitStart = time();
            after.suspendFrame = frameCount_;
        }
    }
    if (routineDepth_ > 0) return;
    // Closes the gaps and keeps the order: of A, B, C with B stopped, B's frame is destroyed, C
    // moves to slot 1 and the size becomes 2.
    size_t w = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) {
            routines_[i].handle.destroy();
            continue;
        }
        if (w != i) routines_[w] = routines_[i];
        ++w;
    }
    routines_.resize(w);
}

// A negative rate makes a one-shot timer. A negative delay counts as zero.
void Engine::addTimer(Component& owner, std::string method, double delay, double rate) {
    const MethodTable* t = owner.methods();
    if (!t || !t->has(method)) {
        log::warning("Trying to Invoke method: " + std::string(owner.typeName()) + "." + method +
                     " couldn't be called.");
        return;
    }
    timers_.push_back({owner.id(), std::move(method), time() + std::max(0.0, delay), rate});
}

void Engine::cancelTimers(const Component& owner, std::string_view method) {
    for (auto& t : timers_)
        if (t.owner == owner.id() && (method.empty() || t.method == method)) t.cancelled = true;
}

bool Engine::hasTimer(const Component& owner, std::string_view method) const {
    for (const auto& t : timers_)
        if (!t.cancelled && t.owner == owner.id() && (method.empty() || t.method == method)) return true;
    return false;
}

void Engine::runTimers() {
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].cancelled) continue;
        auto* owner = static_cast<Component*>(ObjectRegistry::instance().get(timers_[i].owner));
        if (!owner) {
            timers_[i].cancelled = true;
            continue;
        }
        if (time() + kTimeEpsilon < timers_[i].due) continue;
        std::string method = timers_[i].method;
        // Settled before the call, so the method may cancel or ask about its own timer. The next
        // turn counts from the due time, not from now: due at 5.0 with rate 0.5 and run at 5.2, it
        // is next due at 5.5.
        if (timers_[i].rate < 0)
            timers_[i].cancelled = true;
        else
            timers_[i].due =
                std::max(timers_[i].due + timers_[i].rate, timers_[i].rate > 0 ? 0.0 : time() + 1e-6);
        // Inactive objects get no calls. A one-shot call that falls due meanwhile is dropped, not kept
        // for later: the object (a pooled copy, say) may come back much later, for another purpose.
        // A repeating one loses the turns that fall due meanwhile.
        if (owner->gameObject().activeInHierarchy()) owner->call(method);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

} // namespace engine
