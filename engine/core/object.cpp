/*
 * Ties an object's lifetime to a slot in a process-wide table and takes its memory from the block
 * recycler. Construction adds the object and keeps the returned id. Retiring flags the slot so
 * plain lookups miss it; the destructor then removes the object and frees the slot under another
 * generation, so the old id no longer matches.
 */
#include "engine/core/object.h"

#include "engine/core/block_recycler.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::instance().add(this)) {}
Object::Object(const Object&) : id_(ObjectRegistry::instance().add(this)) {}
Object::~Object() {
    ObjectRegistry::instance().remove(id_);
}

void* Object::operator new(std::size_t size) {
    return block_recycler::allocate(size);
}
void Object::operator delete(void* block, std::size_t size) noexcept {
    block_recycler::release(block, size);
}

ObjectRegistry& ObjectRegistry::instance() {
    static ObjectRegistry registry;
    return registry;
}

ObjectRegistry::ObjectRegistry() {
    slots_.reserve(4096);
    slots_.push_back({}); // index 0 stays unused so that a zeroed id is always none
}

ObjectId ObjectRegistry::add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::retire(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation == id.generation) s.generation |= kRetired;
}

void ObjectRegistry::remove(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    // Masking the flag lets a retired slot match its plain id, while a second remove with that id
    // does nothing.
    if ((s.generation & ~kRetired) != id.generation) return;
    s.object = nullptr;
    s.generation = (s.generation & ~kRetired) + 1;
    // After 0x7fffffff the increment would run into the retired bit, so counting restarts at 1.
    if (s.generation == 0 || (s.generation & kRetired)) s.generation = 1;
    free_.push_back(id.index);
}

} // namespace engine
