#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class Transform;
class World;

// What the engine knows of a component type without RTTI: a name, a small id and how to copy
// an instance for Instantiate.
struct ComponentType {
    const char* name;
    int id;
    std::unique_ptr<Component> (*clone)(const Component& original);
};

int NextComponentTypeId();

template <class T>
const ComponentType& ComponentTypeOf();

// Something attached to a GameObject. Engine components (renderers, colliders, bodies) derive
// from this; game code derives from Behaviour, which adds the per-frame callbacks.
class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has been through no lifecycle step.
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle, driven by the World; see World for the order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    // Engine components that always stay enabled (Transform) refuse setEnabled(false).
    virtual bool CanBeDisabled() const { return true; }

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;
    void RunEnable(World& world);
    void RunDisable(World& world);

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool destroyed_ = false;                 // OnDestroy has run
    ComponentRegistry* registry_ = nullptr;  // the world's, while attached
    int registryIndex_ = 0;
};

// Whether components of an exact type are a T (through a base class or an interface): decided
// once per type id with dynamic_cast, whose name compares made type lookups slow.
template <class T>
bool IsA(Component& component) {
    static std::vector<int8_t> verdicts;  // by type id; -1 not decided yet
    auto id = static_cast<size_t>(component.type().id);
    if (verdicts.size() <= id) verdicts.resize(id + 1, -1);
    if (verdicts[id] < 0) verdicts[id] = dynamic_cast<T*>(&component) != nullptr;
    return verdicts[id] == 1;
}

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{
        typeid(T).name(), NextComponentTypeId(),
        [](const Component& original) -> std::unique_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) {
                return std::make_unique<T>(static_cast<const T&>(original));
            } else {
                return nullptr;
            }
        }};
    return type;
}

}  // namespace engine
