#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

// A new empty child at a local pose: a marker, an anchor, a holder for what comes later.
Transform& ChildAt(const char* name, Transform& parent, Vector3 localPosition,
                   Vector3 localEuler = {});

}  // namespace engine
