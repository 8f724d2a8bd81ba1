/*
 * Casts a ray along the thrust, no longer than the thrust itself, to find where it ends.
 */
#include "game/player/ThrustAim.h"

#include "engine/physics/Physics.h"

ThrustAim ThrustAim::Towards(engine::Vector3 origin, engine::Vector3 target, int layerMask,
                             engine::Vector3 hitOffset) {
    ThrustAim aim;
    engine::Vector3 offset = target - origin;
    float length = offset.magnitude();
    // Nearly coinciding points get a zero direction, which avoids dividing by almost nothing.
    aim.direction = length > 1e-5f ? offset / length : engine::Vector3::zero();
    aim.hit = engine::Physics::Raycast(origin, aim.direction, aim.info, length, layerMask);
    aim.destination = aim.hit ? aim.info.point + hitOffset : target;
    return aim;
}
