#pragma once

#include "engine/core/GameObject.h"

// The first component of `object` that implements the interface T (an interface that is not a
// component itself, such as DeviceSettingsLink).
template <class T>
T* FindLink(const engine::GameObject& object) {
    for (engine::Component* component : object.GetComponents<engine::Component>()) {
        if (T* link = dynamic_cast<T*>(component)) return link;
    }
    return nullptr;
}
