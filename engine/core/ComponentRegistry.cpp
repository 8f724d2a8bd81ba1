/*
 * Stores in each component its registry and its index in the bucket, so that removal needs no
 * search; both must change together with the bucket.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

ComponentRegistry::~ComponentRegistry() {
    // Without this, a component destroyed later would make Remove reach into freed buckets.
    for (const std::vector<Component*>& bucket : buckets_) {
        for (Component* component : bucket)
            component->registry_ = nullptr;
    }
}

void ComponentRegistry::Add(Component& component) {
    int id = component.type().id;
    if (int(buckets_.size()) <= id) buckets_.resize(size_t(id) + 1);
    component.registry_ = this;
    component.registryIndex_ = int(buckets_[size_t(id)].size());
    buckets_[size_t(id)].push_back(&component);
}

void ComponentRegistry::Remove(Component& component) {
    if (component.registry_ == nullptr) return;
    std::vector<Component*>& bucket = component.registry_->buckets_[size_t(component.type().id)];
    Component* last = bucket.back();
    // Removing A from A, B, C puts C in slot 0 and sets its index to 0. If the component is itself
    // the last, it is assigned to itself and then popped.
    bucket[size_t(component.registryIndex_)] = last;
    last->registryIndex_ = component.registryIndex_;
    bucket.pop_back();
    component.registry_ = nullptr;
}

}  // namespace engine
