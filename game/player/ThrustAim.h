#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

// Where a thrust of the hand from `origin` towards `target` ends: at the first thing of
// `layerMask` on the way (its hit point plus `hitOffset`), or at `target` itself when the way
// is clear. The fist, the taser, the hammer and the stamp all strike this way.
struct ThrustAim {
    engine::Vector3 destination;
    engine::Vector3 direction;  // unit, or zero when origin and target meet
    bool hit = false;
    engine::RaycastHit info;  // what was met, for this call only

    static ThrustAim Towards(engine::Vector3 origin, engine::Vector3 target, int layerMask,
                             engine::Vector3 hitOffset);
};
