// The base of every behaviour attached to a game object. The engine calls the entry points below;
// components of inactive objects get no calls. `start` runs once, before the component's first
// fixedUpdate / update / lateUpdate, after every `awake` of its batch.
//
// A concrete class derives from Component and puts ENGINE_COMPONENT(ClassName) at the top of its body;
// it may declare `void fields(FieldVisitor&) override` and `static void bindMethods(MethodTable&)`.
#pragma once

#include "engine/core/field_visitor.h"
#include "engine/core/method_table.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/runtime_state.h"
#include "engine/core/variant.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <type_traits>

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Collision;
struct PointerEvent;

// Which entry points a class overrides, so that the frame loop only visits those who care.
enum Phase : uint32_t {
    PhaseFixedUpdate = 1u << 0,
    PhaseUpdate = 1u << 1,
    PhaseLateUpdate = 1u << 2,
    PhaseGUI = 1u << 3,
};
inline constexpr int PhaseCount = 4;

class Component : public Object {
public:
    Component() = default;
    // A copy (instantiate) is a new object with its original's settings: enabled, and whatever the
    // class declares; the engine's bookkeeping below starts afresh.
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled); // no effect once destroyed
    bool isActiveAndEnabled() const;
    // Destroyed: out of play, released at the end of the frame (a destroyed component reads disabled).
    bool isDestroyPending() const { return destroyPending_; }

    // Reflection, filled in by ENGINE_COMPONENT.
    virtual const char* typeName() const = 0;
    virtual Component* clone() const = 0;
    virtual const MethodTable* methods() const { return nullptr; }
    virtual uint32_t phases() const { return 0; }
    virtual void fields(FieldVisitor&) {}

    // Entry points.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The game is quitting (window closed, SIGTERM, end of a script): last chance to save.
    virtual void onApplicationQuit() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    // Pointer over this object's collider (press, held while dragging, release).
    virtual void onMouseDown() {}
    virtual void onMouseDrag() {}
    virtual void onMouseUp() {}
    // Pointer events of UI controls (the engine's pointer-event handlers).
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}

    // Calls a method bound by name on this component; false when the class binds no such method.
    bool call(std::string_view method, const Variant& arg = {});

    // Timed routines and timers by name, owned by this component. A timed call that falls due while
    // the object is inactive is lost: a one-shot is dropped, a repeating one skips that turn.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    void invoke(std::string_view method, double delaySeconds);
    void invokeRepeating(std::string_view method, double delaySeconds, double rateSeconds);
    void cancelInvoke(std::string_view method = {});
    bool isInvoking(std::string_view method = {}) const;

    // Conveniences that forward to the object and the engine.
    template <class T> T* getComponent() const;
    double time() const;
    double deltaTime() const;

private:
    friend class Engine;
    friend class GameObject;
    struct PhaseSlots {
        int32_t at[PhaseCount] = {-1, -1, -1, -1}; // index in each phase list, -1 when not on it
    };
    bool enabled_ = true;
    RuntimeState<GameObject*> owner_;
    RuntimeState<bool> awoken_;
    RuntimeState<bool> started_;
    RuntimeState<bool> startPending_;
    RuntimeState<bool> enabledMark_; // between onEnable and onDisable
    RuntimeState<bool> destroyPending_;
    RuntimeState<PhaseSlots> phaseSlots_;
};

namespace detail {
template <class T> uint32_t phasesOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= PhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= PhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= PhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) mask |= PhaseGUI;
    return mask;
}
template <class T> const MethodTable* methodTableOf() {
    if constexpr (requires(MethodTable & t) { T::bindMethods(t); }) {
        static const MethodTable table = [] {
            MethodTable t;
            T::bindMethods(t);
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}
} // namespace detail

template <class T> void MethodTable::bind(std::string name, Routine (T::*method)()) {
    add(std::move(name),
        [method](Component& c, const Variant&) { c.startRoutine((static_cast<T&>(c).*method)()); });
}

} // namespace engine

#define ENGINE_COMPONENT(Class)                                                                              \
public:                                                                                                      \
    static const char* staticTypeName() {                                                                    \
        return #Class;                                                                                       \
    }                                                                                                        \
    const char* typeName() const override {                                                                  \
        return #Class;                                                                                       \
    }                                                                                                        \
    ::engine::Component* clone() const override {                                                            \
        return new Class(*this);                                                                             \
    }                                                                                                        \
    const ::engine::MethodTable* methods() const override {                                                  \
        return ::engine::detail::methodTableOf<Class>();                                                     \
    }                                                                                                        \
    uint32_t phases() const override {                                                                       \
        static const uint32_t mask = ::engine::detail::phasesOf<Class>();                                    \
        return mask;                                                                                         \
    }                                                                                                        \
                                                                                                             \
private:
