#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

// A named node of the scene graph: a layer, a tag, an active switch, one Transform and a list of
// components it owns. Its children are owned by its Transform; a root is owned by its scene.
class GameObject final : public Object {
public:
    // A new active object under `parent`, or at the root of the scene being built (the active
    // scene outside a builder). The pointer is valid for the call; keep a Ref.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void setLayer(int layer);
    std::string tag = "Untagged";
    bool CompareTag(const std::string& other) const { return tag == other; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The nearest ancestor's, this object first.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    Component* AddComponentInstance(std::unique_ptr<Component> component,
                                    const ComponentType& type);
    void RemoveComponentInstance(Component* component);
    void SetSceneRecursive(Scene* scene);
    // Recomputes activeInHierarchy for this subtree and runs the enable/disable callbacks.
    void RefreshActiveInHierarchy();

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name);

    void ActivateComponents();
    void DeactivateComponents();
    bool ParentActiveInHierarchy() const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] templates

namespace detail {

// Components by their exact type first (no cast needed), then by a base class or by an
// interface that is not a component at all (IUsable, ISellable, ...).
template <class T>
T* AsComponent(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (&component->type() == &ComponentTypeOf<T>()) return static_cast<T*>(component);
        return IsA<T>(*component) ? static_cast<T*>(component) : nullptr;
    } else {
        return IsA<T>(*component) ? dynamic_cast<T*>(component) : nullptr;  // a cross-cast
    }
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AddComponentInstance(std::move(component), ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* found = detail::AsComponent<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (T* match = detail::AsComponent<T>(component.get())) found.push_back(match);
    }
    return found;
}

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->childCount(); ++i) {
        if (T* found =
                transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>())
        found.push_back(own);
    for (int i = 0; i < transform_->childCount(); ++i) {
        for (T* inChild :
             transform_->GetChild(i)->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(inChild);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = transform_; at != nullptr; at = at->parent()) {
        if (T* found = at->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
