#pragma once

namespace engine {

// How AddForce reads its vector: a force (N) or acceleration (m/s²) acts over the next fixed
// step; an impulse (N·s) or velocity change (m/s) takes effect at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
