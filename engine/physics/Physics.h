#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries and settings of the physics world of the current World.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;
    static constexpr float kMaxRayDistance = 100000.0f;

    // Whether ray casts hit triggers when the call does not say; a project setting.
    static inline bool queriesHitTriggers = true;

    // The nearest collider along the ray within maxDistance on the layers of layerMask. A ray
    // that starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxRayDistance,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void setGravity(Vector3 value);

    // The two colliders pass through each other (or touch again).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    // The layer collision matrix, a project setting: all layers touch unless told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that touch `layer`.
    static uint32_t LayerCollisionMask(int layer);

    // Brings the physics world up to date with transforms moved since the last step.
    static void SyncTransforms();
};

}  // namespace engine
