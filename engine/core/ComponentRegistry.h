#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The world's components, bucketed by exact type, so that finding the objects of a type costs
// the instances of the matching types, not a walk of every scene. A component joins when it is
// attached and leaves when it is destroyed; one that outlives its world is let go with it.
// Order within a bucket is not creation order once components have left (the last one fills
// the hole).
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    void Add(Component& component);
    static void Remove(Component& component);

    // Calls fn(component, asT) for every registered component that is a T until fn returns false.
    template <class T, class Fn>
    void ForEach(Fn&& fn) const;

private:
    // One bucket per type id (index 0 is never used); ids are small and dense.
    std::vector<std::vector<Component*>> buckets_;
};

template <class T, class Fn>
void ComponentRegistry::ForEach(Fn&& fn) const {
    for (size_t id = 1; id < buckets_.size(); ++id) {
        const std::vector<Component*>& bucket = buckets_[id];
        if (bucket.empty() || !IsA<T>(*bucket.front())) continue;
        for (Component* component : bucket) {
            T* match;
            if constexpr (std::is_base_of_v<Component, T>) {
                match = static_cast<T*>(component);
            } else {
                match = dynamic_cast<T*>(component);  // an interface: a cross-cast
            }
            if (!fn(*component, *match)) return;
        }
    }
}

}  // namespace engine
