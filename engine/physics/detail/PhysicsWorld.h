#pragma once

// The Bullet world behind PhysicsSystem: registration of colliders, bodies and joints, the sync
// of transforms in both directions, the step and the queries. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {

class PhysicsWorld {
public:
    // Pairs whose contact manifold and collision algorithm come from Bullet's pools; the scenes
    // have a few dozen bodies. Past it Bullet allocates from the heap, so more pairs still work.
    static constexpr int kPooledPairs = 512;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // [SECTION] registration, from the components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Kinematic switch, assembly: the body leaves and rejoins so that its pairs are filtered anew.
    void RejoinBody(Rigidbody& body);
    // Places the body where its transform is now, without a sweep.
    void Teleport(BodyRecord& record);
    // Drag, gravity, constraints.
    void ApplyBodySettings(BodyRecord& record);
    // Mass, inertia and the kinematic flags.
    void ApplyMotion(BodyRecord& record);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    // The layer matrix changed: every object rejoins.
    void RefilterAll();

    // [SECTION] the step
    void SyncTransforms() { Sync(false); }
    void Step(float dt);

    // [SECTION] queries and settings
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit);
    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 value);
    ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) const;
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int jointCount() const;
    int contactPairCount() const { return contacts_.pairCount(); }

private:
    struct IgnoredPair {
        Ref<Collider> a;
        Ref<Collider> b;
    };

    // Colliders.
    BodyRecord* NearestBody(const Collider& collider, const BodyRecord* excluded) const;
    void BuildColliderShape(ColliderRecord& record);
    void Attach(ColliderRecord& record, BodyRecord* body, bool rebuildBody);
    void Detach(ColliderRecord& record, bool rebuildBody);
    void CreateOwnObject(ColliderRecord& record);
    void DestroyOwnObject(ColliderRecord& record);
    void ComputeLocalToBody(ColliderRecord& record) const;
    void ApplyIgnores(ColliderRecord& record, bool apply);
    btCollisionObject* ObjectOf(const ColliderRecord& record) const;

    // Bodies.
    void RebuildBodyShape(BodyRecord& record);
    void AddToWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    btTransform BodyPose(const BodyRecord& record) const;
    void WriteBack(BodyRecord& record, const btTransform& bodyPose);
    void SortDynamicBodies();

    // Joints.
    void TryBuildJoint(JointRecord& record);
    void TearDownJoint(JointRecord& record);
    void TryBuildPendingJoints();
    void TearDownJointsOf(BodyRecord& record);

    // The step.
    void Sync(bool applyMoves);
    void SyncBody(BodyRecord& record, bool applyMoves);
    void SyncOwnObject(ColliderRecord& record);
    bool ScaleChanged(const ColliderRecord& record) const;
    bool SolidChanged(ColliderRecord& solid);
    void WriteBackDynamicBodies();
    void FinishKinematicMoves();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    btEmptyShape emptyShape_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<BodyRecord*> dynamicOrder_;  // parents before children, for the write-back
    bool dynamicOrderDirty_ = true;
    std::vector<IgnoredPair> ignored_;
    ContactTracker contacts_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t nextSerial_ = 0;
};

// The physics world of the current World (made on first use).
PhysicsWorld& CurrentPhysicsWorld();
// Null when no World or no physics system exists (a world that is ending).
PhysicsWorld* FindPhysicsWorld();

}  // namespace engine::physics_detail
