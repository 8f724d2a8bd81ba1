/*
 * Runs the component life cycle of a scene-graph node. A component gets Awake once, the first time
 * its object is active in the hierarchy, then enable and disable calls as that activity flips. The
 * result is cached in activeInHierarchy_, and a change is carried from the object down to its
 * children. Callbacks may alter the flags and lists being walked, so the loops recheck them at
 * each step.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The Transform takes slot 0 of components_, and the destructor pops from the back, so it goes
// last and transform_ stays usable until then. No Awake runs here: the object starts inactive, and
// a later refresh wakes it.
GameObject::GameObject(std::string objectName) : Object(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->type_ = &ComponentTypeOf<Transform>();
    World::Current().components().Add(*transform);
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    while (transform_->childCount() > 0) {
        transform_->ReleaseChild(&transform_->GetChild(transform_->childCount() - 1)->gameObject())
            .reset();
    }
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "setLayer: layers are 0 to 31");
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

// Reads the parent's cached value, so the parent must be refreshed before its children. A root
// without a scene counts as inactive.
bool GameObject::ParentActiveInHierarchy() const {
    if (Transform* parent = transform_->parent()) return parent->gameObject().activeInHierarchy_;
    return scene_ != nullptr && scene_->isActivated();
}

void GameObject::RefreshActiveInHierarchy() {
    bool nowActive = activeSelf_ && ParentActiveInHierarchy();
    // An unchanged value ends the walk, since children depend on nothing else above them. If a
    // child is switched off itself, turning its parent off stops at that child and its own
    // children get no callbacks.
    if (nowActive == activeInHierarchy_) return;
    // Stored before the callbacks, so that a nested SetActive compares against the new value and
    // the loops below notice it.
    activeInHierarchy_ = nowActive;
    if (nowActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Callbacks may reparent or destroy children; walk handles taken beforehand.
    std::vector<Ref<GameObject>> children;
    children.reserve(transform_->childCount());
    for (const auto& child : transform_->children())
        children.emplace_back(child.get());
    for (const Ref<GameObject>& child : children) {
        if (child && child->transform().parent() == transform_) child->RefreshActiveInHierarchy();
    }
}

void GameObject::ActivateComponents() {
    World& world = World::Current();
    // Indexes, not iterators: Awake may add components and make the vector reallocate.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& component = *components_[i];
        if (!component.awoken_) {
            // Set before the call, so a nested activation from inside Awake cannot run it twice.
            component.awoken_ = true;
            component.Awake();
        }
        // Both flags are read again because Awake may have disabled the component or deactivated
        // the object.
        if (component.enabled_ && activeInHierarchy_) component.RunEnable(world);
    }
}

void GameObject::DeactivateComponents() {
    World& world = World::Current();
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        Component& component = *components_[i];
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
            world.coroutines().StopAllOwnedBy(behaviour);
        component.RunDisable(world);
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component,
                                            const ComponentType& type) {
    Component* added = component.get();
    added->owner_ = this;
    added->type_ = &type;
    World::Current().components().Add(*added);
    // Owner, type and list entry are in place before Awake, so a GetComponent made there already
    // finds the new component. On an inactive object Awake waits for ActivateComponents.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        added->awoken_ = true;
        added->Awake();
        if (added->enabled_ && activeInHierarchy_) added->RunEnable(World::Current());
    }
    return added;
}

void GameObject::RemoveComponentInstance(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    // Erasing destroys the component at once, as the list owns it. A pointer not in the list is
    // ignored.
    if (it != components_.end()) components_.erase(it);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    // Rewrites only the scene pointers; activeInHierarchy_ keeps its old value until a refresh.
    scene_ = scene;
    for (const auto& child : transform_->children())
        child->SetSceneRecursive(scene);
}

}  // namespace engine
