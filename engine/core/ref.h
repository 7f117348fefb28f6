// Ref<T>: the only way a component refers to another object across frames. A value type holding an
// object id; it reads as none once the target is destroyed, so "if the held weapon still exists" is
// `if (atkObjTemp)` and a use after destroy cannot happen.
//
// Destroy, one rule. From the moment `engine.destroy(object)` returns, the object and everything
// below it are out of play:
//   - its components get onDisable at once and no further calls: no fixed steps (also when the frame
//     runs several), updates, routines, timers, collisions or triggers, to them or from them;
//   - `find`, `tagged`, `findObjectOfType` and `getComponent` skip them, and they read as inactive;
//   - every Ref to them reads as none.
// Their memory is released at the end of the frame, after lateUpdate, with onDestroy; raw pointers
// held within the frame stay valid until then. A destroyed component (on a live object) is out of
// play the same way, and reads as disabled. `destroy(object, seconds)` does all this once the delay
// has passed; `destroyImmediate` releases at once.
#pragma once

#include "engine/core/object.h"

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

// Builds with assertions (Debug, the sanitizer build) check every copy that instantiate makes: a Ref
// that a class leaves out of its fields() is copied but never remapped, so it would silently point
// into the template. Release builds leave Ref a plain, trivially copied value.
#ifndef NDEBUG
#define ENGINE_COPY_CHECK 1
#else
#define ENGINE_COPY_CHECK 0
#endif

namespace engine {

class RefBase;

#if ENGINE_COPY_CHECK
// The Refs copied while instantiate copies components, in the order they were made; one that is
// destroyed again (a temporary of a copy constructor) leaves a null entry.
struct CopiedRefs {
    static inline std::vector<RefBase*>* recording = nullptr;
    static void note(RefBase* ref) {
        if (recording) recording->push_back(ref);
    }
    static void forget(RefBase* ref) {
        if (!recording) return;
        for (auto it = recording->rbegin(); it != recording->rend(); ++it)
            if (*it == ref) {
                *it = nullptr;
                return;
            }
    }
};
#endif

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    ObjectId id() const { return id_; }
    void setId(ObjectId id) { id_ = id; }
    Object* object() const { return ObjectRegistry::instance().get(id_); }
    void reset() { id_ = {}; }

#if ENGINE_COPY_CHECK
    RefBase(const RefBase& other) : id_(other.id_) {
        CopiedRefs::note(this);
    }
    RefBase& operator=(const RefBase&) = default;
    ~RefBase() {
        CopiedRefs::forget(this);
    }
#endif

protected:
    ObjectId id_;
};
static_assert(ENGINE_COPY_CHECK || std::is_trivially_copyable_v<RefBase>,
              "without the copy check a Ref is copied as plain bytes");

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : RefBase(static_cast<const Object&>(target).id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced a Ref to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
};

} // namespace engine
