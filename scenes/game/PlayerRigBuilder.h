#pragma once

#include "game/session/PlayerRig.h"

// The player behind the counter: the camera rig (turned by the tutorial), the head with the
// camera, both hands in sleeves with their bones, the grab point and every pose marker.
PlayerRig* BuildPlayerRig(engine::Vector3 standAt, engine::Transform* sellPos);
