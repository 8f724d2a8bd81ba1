#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// What the first-person controller asks of the game's input component on the same object:
// whether the on-screen controls are in use, and if so their movement and look vectors.
class FirstPersonInput {
public:
    virtual ~FirstPersonInput() = default;
    virtual bool UseMobileInput() const = 0;
    // x sideways, z forward, each in [-1, 1].
    virtual Vector3 MoveInput() = 0;
    // Screen pixels dragged this frame.
    virtual Vector2 LookInput() = 0;
};

}  // namespace engine
