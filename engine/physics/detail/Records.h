#pragma once

// What the physics world keeps per collider, body and joint. Internal to engine/physics.

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

struct BodyRecord;
struct ColliderRecord;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// Reached from a Bullet object's user pointer by the filters and the contact pass.
struct ObjectInfo {
    BodyRecord* body = nullptr;          // a rigid body's own object
    ColliderRecord* collider = nullptr;  // a static collider or a trigger
    Motion motion = Motion::Static;
    bool trigger = false;
    int assembly = 0;
    int layer = 0;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t serial = 0;         // the collider's identity in contact pairs
    BodyRecord* body = nullptr;  // the body it belongs to, if any
    std::unique_ptr<btCollisionShape> shape;
    // Its own Bullet object when it is static or a trigger; solid colliders of a body are
    // part of the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    btTransform localToBody = btTransform::getIdentity();  // the shape in the body's frame
    btTransform shapeOffset = btTransform::getIdentity();  // the shape in its object's frame
    uint64_t seenPose = 0;
    Vector3 builtScale;
    bool inWorld = false;
};

struct JointRecord {
    Joint* joint = nullptr;
    BodyRecord* parent = nullptr;  // the connected body
    BodyRecord* child = nullptr;   // the body on the joint's object
    std::unique_ptr<btTypedConstraint> constraint;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;                 // its shape, in compound child order
    std::vector<ColliderRecord*> triggers;               // trigger colliders riding on it
    std::vector<JointRecord*> joints;                    // built joints it takes part in
    btTransform comOffset = btTransform::getIdentity();  // Bullet's frame in the body's frame
    ObjectInfo info;
    uint64_t seenPose = 0;
    int depth = 0;
    bool inWorld = false;
    bool hasPendingPosition = false;
    bool hasPendingRotation = false;
    Vector3 pendingPosition;
    btQuaternion pendingRotation = btQuaternion::getIdentity();
};

}  // namespace engine::physics_detail
