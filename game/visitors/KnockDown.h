#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody;
}
class Visitor;

// A heavy hit that fells a visitor as a ragdoll: the punch, the hammer, the pistol and the bomb
// each knock down with their own push. Half a second after the fall the visitor calms down.
struct KnockDown {
    engine::Vector3 velocity;
    float duration = 0.05f;

    // `hitBone` (may be null) gets the same push once more, as a change of velocity.
    void Apply(Visitor& visitor, engine::Rigidbody* hitBone = nullptr) const;
};
