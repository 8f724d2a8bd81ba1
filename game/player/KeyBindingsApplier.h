#pragma once

#include "engine/core/Behaviour.h"

// Gives a freshly loaded scene's controls the player's key bindings, once everything in the
// scene is awake.
class KeyBindingsApplier : public engine::Behaviour {
public:
    void Start() override;
};
