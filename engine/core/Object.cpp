/*
 * Keeps the table that turns object handles into pointers. Constructors register the object and
 * the destructor frees its slot, while lookups and reference counts go through Live, which turns
 * away stale handles. The counts only inform: reaching zero destroys nothing here.
 */
#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    // Starts at 1, so a default handle with generation 0 matches no fresh slot.
    uint32_t generation = 1;
    int refs = 0;
};

// Main-thread only, like everything that touches objects.
class Registry {
public:
    // Reuses the most recently freed slot before growing the table. The slot keeps the generation
    // that Remove gave it.
    ObjectHandle Add(Object* object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.empty()) slots_.emplace_back();  // slot 0 stays the null handle
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].object = object;
        return {index, slots_[index].generation};
    }

    void Remove(ObjectHandle handle) {
        Slot& slot = slots_[handle.index];
        slot.object = nullptr;
        // Refs to the dead object may still exist. Their later releases carry the old generation
        // and are ignored, so the next occupant must start from zero.
        slot.refs = 0;
        // After {3, 1} is removed, the next object in slot 3 gets {3, 2}, and the old handle no
        // longer matches.
        ++slot.generation;
        free_.push_back(handle.index);
    }

    Object* Resolve(ObjectHandle handle) const {
        const Slot* slot = Live(handle);
        return slot ? slot->object : nullptr;
    }

    void AddRefs(ObjectHandle handle, int delta) {
        if (Slot* slot = const_cast<Slot*>(Live(handle))) slot->refs += delta;
    }

    int Refs(ObjectHandle handle) const {
        const Slot* slot = Live(handle);
        return slot ? slot->refs : 0;
    }

private:
    // The pointer leads into the vector, so it must not be kept across an Add, which can move the
    // slots.
    const Slot* Live(ObjectHandle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation && slot.object ? &slot : nullptr;
    }

public:
private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // outlives every static object that holds refs
    return *registry;
}

}  // namespace

Object::Object() : handle_(TheRegistry().Add(this)) {}

Object::Object(std::string objectName)
    : name(std::move(objectName)), handle_(TheRegistry().Add(this)) {}

Object::Object(const Object& other) : name(other.name), handle_(TheRegistry().Add(this)) {}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() {
    TheRegistry().Remove(handle_);
}

Object* Object::Resolve(ObjectHandle handle) {
    return TheRegistry().Resolve(handle);
}

int Object::refCount() const {
    return TheRegistry().Refs(handle_);
}

void Object::Retain(ObjectHandle handle) {
    TheRegistry().AddRefs(handle, 1);
}

void Object::Release(ObjectHandle handle) {
    TheRegistry().AddRefs(handle, -1);
}

}  // namespace engine
