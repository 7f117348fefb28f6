// Everything a handle can point at (game objects and their components) is an Object: it owns a slot
// in the registry, an index plus a generation. When the object is destroyed its slot is retired at
// once, so every handle to it reads as none from then on, while the memory lives on until the engine
// releases it at the end of the frame; then the slot's generation moves on and the slot is reused
// (Box2D v3's ids are the model).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    Object(const Object&); // a copy is a new object with its own id
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId id() const { return id_; }

    // Objects (and every component) come from recycled blocks: effects and coins are made and
    // destroyed many times a second.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

private:
    ObjectId id_;
};

// The slot table behind all handles. One per process: handles stay plain values.
class ObjectRegistry {
public:
    static ObjectRegistry& instance();

    ObjectId add(Object* object);
    void remove(ObjectId id);
    // The object out of play: handles read as none, but the engine still reaches it by id until it
    // releases it (getIncludingRetired).
    void retire(ObjectId id);
    Object* get(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    Object* getIncludingRetired(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return (s.generation & ~kRetired) == id.generation ? s.object : nullptr;
    }
    // Objects in memory, retired ones included.
    size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    ObjectRegistry();
    // Set in a slot's generation while its object is retired, so that the plain lookup (every Ref)
    // stays one comparison. Ids never carry it.
    static constexpr uint32_t kRetired = 0x80000000u;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace engine
