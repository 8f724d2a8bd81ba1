/*
 * Moves a component between enabled and disabled. setEnabled records the wish, while RunEnable and
 * RunDisable carry it out, with onEnableCalled_ keeping their callbacks strictly alternating.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

int NextComponentTypeId() {
    // Ids start at 1 because the increment comes first.
    static int next = 0;
    return ++next;
}

// The fields not named here take their in-class defaults, so a new field that should survive
// cloning must be added.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    ComponentRegistry::Remove(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return onEnableCalled_;
}

void Component::setEnabled(bool value) {
    if (!value && !CanBeDisabled()) return;
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object, or before Awake, only the flag changes and no callback runs.
    if (owner_ == nullptr || !owner_->activeInHierarchy() || !awoken_) return;
    if (value) {
        RunEnable(World::Current());
    } else {
        RunDisable(World::Current());
    }
}

void Component::RunEnable(World& world) {
    if (onEnableCalled_) return;
    // Set before OnEnable runs, so that a setEnabled(false) made inside it finds the component
    // enabled and runs OnDisable.
    onEnableCalled_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(this)) world.RegisterBehaviour(behaviour);
    if (!started_) world.QueueStart(*this);
    OnEnable();
}

void Component::RunDisable(World& world) {
    if (!onEnableCalled_) return;
    onEnableCalled_ = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(this)) world.UnregisterBehaviour(behaviour);
    OnDisable();
}

}  // namespace engine
