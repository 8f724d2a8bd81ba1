#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class ParticleSystem;
}

// Moves a pooled burst to where a blow landed, facing back at the player at half size, and
// plays it again; a missing burst does nothing.
void PlayHitBurst(engine::ParticleSystem* burst, engine::Vector3 point);
