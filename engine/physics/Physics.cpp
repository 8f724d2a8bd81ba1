/*
 * Passes ray casts, gravity, transform syncing and collider pair ignores to the current physics
 * world, but keeps the layer collision matrix here, outside any world. Changes to the matrix reach
 * an existing world through RefilterAll.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Bit j of row i is set while layers i and j may collide. All bits start set, so layers collide
// until told otherwise.
std::array<uint32_t, LayerMask::kLayerCount>& LayerMatrix() {
    static std::array<uint32_t, LayerMask::kLayerCount> matrix = [] {
        std::array<uint32_t, LayerMask::kLayerCount> all;
        all.fill(0xffffffffu);
        return all;
    }();
    return matrix;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // UseGlobal defers to queriesHitTriggers; otherwise triggers count only for Collide.
    bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                           ? queriesHitTriggers
                           : triggers == QueryTriggerInteraction::Collide;
    return physics_detail::CurrentPhysicsWorld().Raycast(origin, direction, maxDistance, layerMask,
                                                         hitTriggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return physics_detail::CurrentPhysicsWorld().gravity();
}

void Physics::setGravity(Vector3 value) {
    physics_detail::CurrentPhysicsWorld().setGravity(value);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    physics_detail::CurrentPhysicsWorld().IgnoreCollision(a, b, ignore);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& matrix = LayerMatrix();
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric, so argument order doesn't
        // matter: ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
        matrix[layerA] &= ~bitB;
        matrix[layerB] &= ~bitA;
    } else {
        matrix[layerA] |= bitB;
        matrix[layerB] |= bitA;
    }
    // With no world to refilter, the matrix change still stands.
    if (auto* world = physics_detail::FindPhysicsWorld()) world->RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (LayerMatrix()[layerA] & (1u << layerB)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    // An invalid layer gets an empty mask, though GetIgnoreLayerCollision answers false for it.
    return ValidLayer(layer) ? LayerMatrix()[layer] : 0u;
}

void Physics::SyncTransforms() {
    physics_detail::CurrentPhysicsWorld().SyncTransforms();
}

}  // namespace engine
