/*
 * Mirrors game objects into a Bullet dynamics world and carries the simulated poses back. Solid
 * colliders below a Rigidbody are merged into the shape of its Bullet body, while triggers and
 * colliders without a body get a collision object of their own. A step first pulls changed
 * transforms, layers and scales into Bullet, then simulates, writes the new poses back and hands
 * out contacts; a raycast runs the same pull without applying pending moves. Records are owned
 * here, and components hold a raw pointer to theirs, so both ends must be cleared together.
 * Changing a body's shape tears its joints down and builds them again.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::physics_detail {

namespace {

// There is no null check: an object put into the dynamics world must already have its user pointer
// set to an ObjectInfo, as AddBody and CreateOwnObject do.
ObjectInfo& InfoOf(const btCollisionObject* object) {
    return *static_cast<ObjectInfo*>(object->getUserPointer());
}

// An assembly of 0 means none, so two objects that both have 0 do not count as belonging together.
bool SameAssembly(const ObjectInfo& a, const ObjectInfo& b) {
    return a.assembly != 0 && a.assembly == b.assembly;
}

// Which pairs may touch at all. Kinematic bodies touch each other (a held item must feel a
// visitor's bone) but not static colliders; triggers feel everything that is not static.
bool MayTouch(const ObjectInfo& a, const ObjectInfo& b) {
    // A free-standing trigger has Static motion, so it stops here against a static collider. One
    // riding on a body carries that body's motion and gets past this test.
    if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
    // Must come before the assembly test, so that a trigger also reacts to members of its own
    // assembly.
    if (a.trigger || b.trigger) return true;
    bool bothDynamic = a.motion == Motion::Dynamic && b.motion == Motion::Dynamic;
    // With both in assembly 7, a dynamic and a kinematic body ignore each other, but two dynamic
    // ones still collide.
    if (SameAssembly(a, b) && !bothDynamic) return false;
    // Neither side is simulated here: kinematic against kinematic passes, kinematic against static
    // does not.
    if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic)
        return a.motion == Motion::Kinematic && b.motion == Motion::Kinematic;
    return true;
}

// Layers through the proxies' group and mask (one bit per layer), then the touch rules.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both directions have to agree: the group bit of a must be in the mask of b, and the
        // other way round. One side refusing is enough to drop the pair.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        return MayTouch(InfoOf(static_cast<btCollisionObject*>(a->m_clientObject)),
                        InfoOf(static_cast<btCollisionObject*>(b->m_clientObject)));
    }
};

// Layer 3 gives 8. The shift is done unsigned so that layer 31 is well defined; the layer must lie
// in 0 to 31.
int GroupOf(int layer) {
    return static_cast<int>(1u << layer);
}

int MaskOf(int layer) {
    return static_cast<int>(Physics::LayerCollisionMask(layer));
}

// Counts ancestors: 0 for a root, 1 for its child, 2 for a grandchild. The write-back uses this to
// handle parents before their children.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at != nullptr; at = at->parent())
        ++depth;
    return depth;
}

btTransform PoseOf(const Transform& transform) {
    return ToBt(transform.position(), transform.rotation());
}

// Bullet multiplies velocity changes by this factor per axis, so 0 locks an axis. With x alone
// frozen the result is (0, 1, 1).
Vector3 FactorFor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasAny(set, x) ? 0.0f : 1.0f, HasAny(set, y) ? 0.0f : 1.0f,
            HasAny(set, z) ? 0.0f : 1.0f};
}

// Bullet's defaults (4096 of each, 4.4 MiB) suit scenes of thousands of bodies.
btDefaultCollisionConstructionInfo PoolsForOurScenes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kPooledPairs;
    return info;
}

// A kinematic body moved farther than this in one step was put there, not swept there.
constexpr float kTeleportDistance = 1.0f;

// Removes every equal entry and keeps the order of the rest; does nothing if the value is absent.
template <class T>
void EraseValue(std::vector<T>& values, T value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

// Erasing destroys the record along with the shape and Bullet object it owns, so pointers to it
// must be gone from other lists first.
template <class Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, const Record* record) {
    auto it =
        std::find_if(records.begin(), records.end(),
                     [&](const std::unique_ptr<Record>& each) { return each.get() == record; });
    if (it != records.end()) records.erase(it);
}

}  // namespace

PhysicsWorld& CurrentPhysicsWorld() {
    return World::Current().System<PhysicsSystem>().internals();
}

// Returns null when there is no current world or it has no physics system, so callers must check
// the result.
PhysicsWorld* FindPhysicsWorld() {
    World* world = World::TryCurrent();
    if (world == nullptr) return nullptr;
    PhysicsSystem* system = world->FindSystem<PhysicsSystem>();
    return system ? &system->internals() : nullptr;
}

// Bullet keeps raw pointers to the dispatcher, broadphase, solver and filter and frees none of
// them; they have to stay alive as long as the dynamics world uses them.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolsForOurScenes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())) {
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Static colliders get their bounds refreshed when they move, not every step.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Joints before bodies, bodies before the shapes they use.
    for (auto& joint : joints_)
        TearDownJoint(*joint);
    // TearDownJoint edits the joint lists of both bodies, which is why the body records must still
    // be intact in the loop before this one.
    for (auto& body : bodies_)
        RemoveFromWorld(*body);
    for (auto& collider : colliders_) {
        DestroyOwnObject(*collider);
        collider->collider->record_ = nullptr;
    }
    // Components can outlive this world; clearing the back pointer keeps them from pointing at a
    // freed record.
    for (auto& body : bodies_)
        body->rigidbody->record_ = nullptr;
    for (auto& joint : joints_)
        joint->joint->record_ = nullptr;
}

// [SECTION] colliders

BodyRecord* PhysicsWorld::NearestBody(const Collider& collider, const BodyRecord* excluded) const {
    // The walk starts at the collider's own object, so a body there wins over one on an ancestor.
    // A Rigidbody without a record is passed over, which is how RemoveBody makes colliders look
    // further up.
    for (const Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        Rigidbody* body = at->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->record_ != nullptr && body->record_ != excluded)
            return body->record_;
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.record_ != nullptr) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    // The serial stays with the component, so a collider that is removed and added again keeps its
    // old number.
    if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
    record->serial = collider.serial_;
    collider.record_ = record.get();
    ColliderRecord& added = *record;
    colliders_.push_back(std::move(record));
    // Has to run before Attach, which reads the trigger flag and the shape set up here.
    BuildColliderShape(added);
    Attach(added, NearestBody(collider, nullptr), true);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // The record owns the shape, so the body must be rebuilt without it before the record is
    // erased.
    Detach(*record, true);
    collider.record_ = nullptr;
    EraseRecord(colliders_, record);
}

// Keeps the collider on the same body rather than searching for the nearest one again. A solid is
// taken out and appended, so it moves to the end of the body's list: child indices shift, and the
// first solid, which supplies the body's friction and bounce, may become a different one.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // The body lets go of the old shape before it is replaced.
    BodyRecord* body = record->body;
    // Detach clears record->body, hence the copy taken above.
    Detach(*record, true);
    BuildColliderShape(*record);
    Attach(*record, body, true);
}

void PhysicsWorld::BuildColliderShape(ColliderRecord& record) {
    Collider& collider = *record.collider;
    ColliderShape description = collider.shape();
    Vector3 scale = AbsoluteScale(collider.transform().lossyScale());
    // The shape is built with the scale baked in and is not rescaled later; a new scale needs a
    // new shape.
    record.shape = BuildShape(description, scale);
    // Stored with its sign, unlike the scale used for building, because ScaleChanged compares it
    // with the raw lossy scale.
    record.builtScale = collider.transform().lossyScale();
    record.shapeOffset =
        btTransform(btQuaternion::getIdentity(), ToBt(ScaledCenter(description, scale)));
    // Resets motion and assembly as well; CreateOwnObject fills those in again for colliders that
    // get their own object.
    record.info = ObjectInfo{};
    record.info.collider = &record;
    record.info.trigger = collider.isTrigger();
    record.info.layer = collider.gameObject().layer();
}

// Picks one of two routes: a solid on a body becomes part of that body's shape, anything else gets
// its own collision object. Passing false for rebuildBody lets a caller add several solids and
// rebuild once, but it must then call RebuildBodyShape itself.
void PhysicsWorld::Attach(ColliderRecord& record, BodyRecord* body, bool rebuildBody) {
    record.body = body;
    if (body != nullptr && !record.info.trigger) {
        ComputeLocalToBody(record);
        body->solids.push_back(&record);
        if (rebuildBody) RebuildBodyShape(*body);
    } else {
        if (body != nullptr) body->triggers.push_back(&record);
        CreateOwnObject(record);
    }
    // Bullet stores ignored partners on the collision object, so they are set again now that the
    // collider has one.
    ApplyIgnores(record, true);
}

void PhysicsWorld::Detach(ColliderRecord& record, bool rebuildBody) {
    // Comes first because the collision object can be found only while the record still has its
    // own object or its body.
    ApplyIgnores(record, false);
    DestroyOwnObject(record);
    if (BodyRecord* body = record.body) {
        EraseValue(body->triggers, &record);
        size_t before = body->solids.size();
        EraseValue(body->solids, &record);
        // The size check skips the rebuild for a trigger, which was not part of the body's shape.
        if (rebuildBody && body->solids.size() != before) RebuildBodyShape(*body);
    }
    record.body = nullptr;
}

void PhysicsWorld::ComputeLocalToBody(ColliderRecord& record) const {
    const Transform& own = record.collider->transform();
    const Transform& bodyTransform = record.body->rigidbody->transform();
    if (&own == &bodyTransform) {
        record.localToBody = record.shapeOffset;
    } else {
        // Own pose as seen from the body, then the collider's center. With no rotation, a body at
        // x = 10, a child at x = 12 and a center offset of 1 give a local x of 3.
        record.localToBody = PoseOf(bodyTransform).inverse() * PoseOf(own) * record.shapeOffset;
    }
    record.seenPose = own.poseVersion();
}

// Builds the separate Bullet object for a trigger or a collider without a body. Motion, assembly
// and layer must be final before it is added, since the pair filter reads them, and Bullet takes
// the group and mask at that moment. A later layer change therefore means making the object anew.
void PhysicsWorld::CreateOwnObject(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setUserPointer(&record.info);
    object->setFriction(record.collider->friction());
    object->setRestitution(record.collider->bounciness());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    record.info.motion = Motion::Static;
    record.info.assembly = 0;
    if (BodyRecord* body = record.body) {
        // A trigger riding on a body: moved by us every step, never asleep.
        record.info.motion = body->info.motion;
        record.info.assembly = body->info.assembly;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Overlaps are still detected, but nothing is pushed.
    if (record.info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(PoseOf(record.collider->transform()) * record.shapeOffset);
    // Remembers the pose version just placed, so the next Sync does not treat it as a move.
    record.seenPose = record.collider->transform().poseVersion();
    dynamics_->addCollisionObject(object.get(), GroupOf(record.info.layer),
                                  MaskOf(record.info.layer));
    record.object = std::move(object);
    record.inWorld = true;
}

void PhysicsWorld::DestroyOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    // The dynamics world holds a raw pointer, so the object leaves it before being freed.
    dynamics_->removeCollisionObject(record.object.get());
    record.object.reset();
    record.inWorld = false;
}

// All solids of a body resolve to the same rigid body. Null means the collider has neither its own
// object nor a body.
btCollisionObject* PhysicsWorld::ObjectOf(const ColliderRecord& record) const {
    if (record.object) return record.object.get();
    if (record.body != nullptr) return record.body->rigid.get();
    return nullptr;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Drops entries whose collider is gone and an existing entry for this pair in either order, so
    // a pair is stored at most once and repeated calls do not pile up.
    std::erase_if(ignored_, [&](const IgnoredPair& pair) {
        return !pair.a || !pair.b || (pair.a == &a && pair.b == &b) ||
               (pair.a == &b && pair.b == &a);
    });
    if (ignore) ignored_.push_back({Ref<Collider>(a), Ref<Collider>(b)});
    // A collider without a record has no object to update; the stored pair is applied by Attach
    // when it is added.
    btCollisionObject* objectA = a.record_ ? ObjectOf(*a.record_) : nullptr;
    btCollisionObject* objectB = b.record_ ? ObjectOf(*b.record_) : nullptr;
    // Two solids of one body share an object, so there is nothing to switch between them.
    if (objectA == nullptr || objectB == nullptr || objectA == objectB) return;
    // The ignore list is kept per object, so both sides are told.
    objectA->setIgnoreCollisionCheck(objectB, ignore);
    objectB->setIgnoreCollisionCheck(objectA, ignore);
}

void PhysicsWorld::ApplyIgnores(ColliderRecord& record, bool apply) {
    btCollisionObject* own = ObjectOf(record);
    if (own == nullptr) return;
    for (const IgnoredPair& pair : ignored_) {
        // Picks the other collider of a pair this record belongs to, or null for an unrelated
        // pair. A partner without a record is skipped and will apply the pair when it attaches
        // itself.
        Collider* other = pair.a == record.collider   ? pair.b.get()
                          : pair.b == record.collider ? pair.a.get()
                                                      : nullptr;
        if (other == nullptr || other->record_ == nullptr) continue;
        btCollisionObject* partner = ObjectOf(*other->record_);
        if (partner == nullptr || partner == own) continue;
        own->setIgnoreCollisionCheck(partner, apply);
        partner->setIgnoreCollisionCheck(own, apply);
    }
}

// [SECTION] bodies

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.record_ != nullptr) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->serial = ++nextSerial_;
    // Starts out with the empty shape; the real shape, mass and inertia come from RebuildBodyShape
    // below.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, &emptyShape_);
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserPointer(&record->info);
    record->info.body = record.get();
    record->depth = DepthOf(body.transform());
    // Needed before the colliders are attached, because a trigger copies motion and assembly from
    // its body.
    record->info.motion = body.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    record->info.assembly = body.assemblyId();
    record->info.layer = body.gameObject().layer();
    body.record_ = record.get();
    BodyRecord& added = *record;
    bodies_.push_back(std::move(record));

    // Colliders below that belonged elsewhere (statics, a farther body) now belong here.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderRecord* colliderRecord = collider->record_;
        if (colliderRecord == nullptr || colliderRecord->body == &added) continue;
        // A collider with a nearer body in between stays with that one.
        if (NearestBody(*collider, nullptr) != &added) continue;
        // The former body is rebuilt at once, but the new one is not: however many solids are
        // taken over, the single RebuildBodyShape after the loop covers them.
        Detach(*colliderRecord, true);
        Attach(*colliderRecord, &added, false);
    }
    // Needed even without solids, since this is what puts the body into the dynamics world.
    RebuildBodyShape(added);
    // Comes after the rebuild because ApplyMotion zeroes the velocity of a kinematic body. The
    // values may be those RemoveBody saved earlier.
    added.rigid->setLinearVelocity(ToBt(body.velocity_));
    added.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    dynamicOrderDirty_ = true;
    TryBuildPendingJoints();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (record == nullptr) return;
    // Saved on the component so that adding the body again resumes with the same velocity.
    body.velocity_ = FromBt(record->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    // The joints lose their constraints but keep their records, so they can be built again once
    // both bodies are back.
    TearDownJointsOf(*record);
    RemoveFromWorld(*record);
    // A copy, because Detach removes entries from the lists being walked.
    std::vector<ColliderRecord*> riders = record->solids;
    riders.insert(riders.end(), record->triggers.begin(), record->triggers.end());
    // No rebuild: this body is about to be destroyed.
    for (ColliderRecord* rider : riders)
        Detach(*rider, false);
    // Must be cleared before the riders look for a new home, or NearestBody would find this body
    // again. It also keeps the rebuilds below from recreating its joints. A rider with no other
    // body above it becomes static.
    body.record_ = nullptr;
    for (ColliderRecord* rider : riders)
        Attach(*rider, NearestBody(*rider->collider, nullptr), true);
    // The write-back order holds raw pointers, so the record leaves it before being freed.
    EraseValue(dynamicOrder_, record);
    EraseRecord(bodies_, record);
}

// Takes the body out and puts it back so that Bullet sees its current layer, mask, motion and
// assembly. Its triggers copy motion and assembly, so they are recreated after AddToWorld has
// refreshed those values. The write-back order is marked dirty because the body may have switched
// between kinematic and dynamic.
void PhysicsWorld::RejoinBody(Rigidbody& body) {
    if (body.record_ == nullptr) return;
    BodyRecord& record = *body.record_;
    RemoveFromWorld(record);
    AddToWorld(record);
    for (ColliderRecord* trigger : record.triggers) {
        DestroyOwnObject(*trigger);
        CreateOwnObject(*trigger);
        ApplyIgnores(*trigger, true);
    }
    dynamicOrderDirty_ = true;
}

btTransform PhysicsWorld::BodyPose(const BodyRecord& record) const {
    return PoseOf(record.rigidbody->transform());
}

void PhysicsWorld::RebuildBodyShape(BodyRecord& record) {
    // Joint frames are built from comOffset, which is about to change. TryBuildPendingJoints
    // restores them at the end.
    TearDownJointsOf(record);
    RemoveFromWorld(record);
    // Keeps the old compound alive until the function returns, since the rigid body points at it
    // until setCollisionShape.
    std::unique_ptr<btCompoundShape> previous = std::move(record.compound);
    btCollisionShape* shape = &emptyShape_;
    record.comOffset = btTransform::getIdentity();
    // A lone solid is used directly, and its placement goes into comOffset, so the Bullet body
    // sits at the collider's center. With a center 0.5 up and the object at y = 2, Bullet
    // simulates y = 2.5, and the write-back takes the 0.5 off again.
    if (record.solids.size() == 1) {
        shape = record.solids.front()->shape.get();
        record.comOffset = record.solids.front()->localToBody;
    } else if (record.solids.size() > 1) {
        record.compound = std::make_unique<btCompoundShape>(false, int(record.solids.size()));
        // Children are added in the order of solids; ColliderOf relies on this to turn a child
        // index into a collider.
        for (ColliderRecord* solid : record.solids)
            record.compound->addChildShape(solid->localToBody, solid->shape.get());
        shape = record.compound.get();
    }
    record.rigid->setCollisionShape(shape);
    AddToWorld(record);
    TryBuildPendingJoints();
}

void PhysicsWorld::AddToWorld(BodyRecord& record) {
    if (record.inWorld) return;
    Rigidbody& body = *record.rigidbody;
    btTransform pose = BodyPose(record) * record.comOffset;
    record.rigid->setWorldTransform(pose);
    record.rigid->setInterpolationWorldTransform(pose);
    record.seenPose = body.transform().poseVersion();
    record.info.layer = body.gameObject().layer();
    record.info.assembly = body.assemblyId();
    record.info.motion = body.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    // Before addRigidBody, because Bullet checks the static and kinematic flags when a body is
    // added.
    ApplyMotion(record);
    dynamics_->addRigidBody(record.rigid.get(), GroupOf(record.info.layer),
                            MaskOf(record.info.layer));
    // After addRigidBody, because that call may set the world's gravity on the body, and this
    // replaces it with the body's own choice. It also needs the mass set by ApplyMotion, from
    // which Bullet turns gravity into a force.
    ApplyBodySettings(record);
    record.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics_->removeRigidBody(record.rigid.get());
    record.inWorld = false;
}

// Puts the body at its transform without sweeping. Both Bullet transforms get the same pose, so no
// velocity is derived from the jump for a kinematic body.
void PhysicsWorld::Teleport(BodyRecord& record) {
    btTransform pose = BodyPose(record) * record.comOffset;
    record.seenPose = record.rigidbody->transform().poseVersion();
    record.rigid->setWorldTransform(pose);
    record.rigid->setInterpolationWorldTransform(pose);
    if (record.info.motion == Motion::Dynamic) record.rigid->activate(true);
    if (record.inWorld) dynamics_->updateSingleAabb(record.rigid.get());
}

void PhysicsWorld::ApplyMotion(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid;
    Rigidbody& body = *record.rigidbody;
    // Read before setMassProps and written back after it in the kinematic branch: a mass of zero
    // makes Bullet flag the body as static, and the later write replaces that with the kinematic
    // flag.
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.info.motion == Motion::Kinematic) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies stay awake so that their moves keep reaching the bodies they touch. The
        // forced variant is used because the plain setter cannot leave this state again.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet treats a mass of zero as static, so a dynamic body is kept at 1e-4 or more.
        float mass = std::max(body.mass(), 1e-4f);
        // Fallback for a body without solids, since the empty shape yields no inertia: a mass of 2
        // gives 0.2 about each axis.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        if (rigid.getCollisionShape() != &emptyShape_)
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(mass, inertia);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
        rigid.setRollingFriction(kRollingFriction);
        rigid.setSpinningFriction(kSpinningFriction);
    }
    // The world-space inertia depends on the rotation as well as on the mass properties just set.
    rigid.updateInertiaTensor();
    // A Bullet body has one friction and one bounce value, so the first solid decides for the
    // whole body; without solids they are 0.6 and 0.
    const Collider* material = record.solids.empty() ? nullptr : record.solids.front()->collider;
    rigid.setFriction(material ? material->friction() : 0.6f);
    rigid.setRestitution(material ? material->bounciness() : 0.0f);
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid;
    Rigidbody& body = *record.rigidbody;
    using C = RigidbodyConstraints;
    RigidbodyConstraints frozen = body.constraints();
    rigid.setLinearFactor(
        ToBt(FactorFor(frozen, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ)));
    rigid.setAngularFactor(
        ToBt(FactorFor(frozen, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ)));
    rigid.setDamping(DampingFromDrag(body.drag()), DampingFromDrag(body.angularDrag()));
    bool falls = body.useGravity() && record.info.motion == Motion::Dynamic;
    // The flag keeps Bullet's world-wide setGravity from giving gravity to a body that should not
    // fall.
    rigid.setFlags(falls ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                         : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(falls ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::setGravity(Vector3 value) {
    gravity_ = value;
    dynamics_->setGravity(ToBt(value));
    // Sleeping bodies are woken, or they would stay at rest under the old gravity until something
    // touched them.
    for (auto& body : bodies_) {
        ApplyBodySettings(*body);
        if (body->info.motion == Motion::Dynamic) body->rigid->activate(true);
    }
}

// Recreates the Bullet entries so that the present layer masks take effect. RejoinBody covers
// solids and triggers on bodies, so the second loop is left with the free-standing colliders.
void PhysicsWorld::RefilterAll() {
    for (auto& body : bodies_)
        RejoinBody(*body->rigidbody);
    for (auto& collider : colliders_) {
        if (collider->body != nullptr || !collider->object) continue;
        DestroyOwnObject(*collider);
        CreateOwnObject(*collider);
        ApplyIgnores(*collider, true);
    }
}

int PhysicsWorld::awakeBodyCount() const {
    int awake = 0;
    for (const auto& body : bodies_) {
        if (body->info.motion == Motion::Dynamic && body->rigid->isActive()) ++awake;
    }
    return awake;
}

// [SECTION] joints

void PhysicsWorld::AddJoint(Joint& joint) {
    // The record exists from here on even if the constraint cannot be built yet;
    // TryBuildPendingJoints tries again whenever a body's shape has been rebuilt.
    if (joint.record_ != nullptr) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    JointRecord& added = *record;
    joints_.push_back(std::move(record));
    TryBuildJoint(added);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointRecord* record = joint.record_;
    if (record == nullptr) return;
    TearDownJoint(*record);
    joint.record_ = nullptr;
    EraseRecord(joints_, record);
}

// Counts joints that have a constraint, not those still waiting for a body.
int PhysicsWorld::jointCount() const {
    int built = 0;
    for (const auto& joint : joints_)
        built += joint->constraint ? 1 : 0;
    return built;
}

void PhysicsWorld::TryBuildPendingJoints() {
    for (auto& joint : joints_) {
        if (!joint->constraint) TryBuildJoint(*joint);
    }
}

void PhysicsWorld::TearDownJointsOf(BodyRecord& record) {
    // A copy, because TearDownJoint erases from record.joints.
    std::vector<JointRecord*> attached = record.joints;
    for (JointRecord* joint : attached)
        TearDownJoint(*joint);
}

// Leaves the record in place as pending. The parent and child pointers are set exactly while there
// is a constraint, so the check on the first line also guards their use.
void PhysicsWorld::TearDownJoint(JointRecord& record) {
    if (!record.constraint) return;
    dynamics_->removeConstraint(record.constraint.get());
    record.constraint.reset();
    EraseValue(record.parent->joints, &record);
    EraseValue(record.child->joints, &record);
    record.parent = record.child = nullptr;
}

void PhysicsWorld::TryBuildJoint(JointRecord& record) {
    Joint& joint = *record.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* connected = joint.connectedBody.get();
    // Without two different bodies the joint stays pending; this is not reported as an error.
    if (own == nullptr || connected == nullptr || own == connected) return;
    BodyRecord* child = own->record_;
    BodyRecord* parent = connected->record_;
    if (child == nullptr || parent == nullptr || !child->inWorld || !parent->inWorld) return;
    // Captured once and kept, so a joint rebuilt after a shape change returns to its original rest
    // pose rather than to the bent pose of that moment.
    if (!joint.hasRestPose()) joint.CaptureRestPose();
    // Bullet's bodies are placed by their comOffset, while the rest pose belongs to the objects,
    // so both offsets are passed along.
    record.constraint =
        BuildConstraint(JointSettings::Of(joint), *parent->rigid, *child->rigid, parent->comOffset,
                        child->comOffset, ToBt(joint.restPosition(), joint.restRotation()));
    record.parent = parent;
    record.child = child;
    parent->joints.push_back(&record);
    child->joints.push_back(&record);
    // Bullet's argument means "disable collisions between the linked bodies", hence the negation.
    dynamics_->addConstraint(record.constraint.get(), !joint.enableCollision);
}

// [SECTION] the step

void PhysicsWorld::Step(float dt) {
    Sync(true);
    // The fixed step equals dt and one substep is allowed, so a call advances the simulation by
    // one step of dt.
    dynamics_->stepSimulation(dt, 1, dt);
    WriteBackDynamicBodies();
    FinishKinematicMoves();
    // Contacts are delivered last, when the transforms already hold the poses of this step.
    contacts_.Gather(*this, *dispatcher_);
    contacts_.Deliver();
}

bool PhysicsWorld::ScaleChanged(const ColliderRecord& record) const {
    return !Vector3::Approximately(record.collider->transform().lossyScale(), record.builtScale,
                                   1e-5f);
}

// With applyMoves false, as for a query, pending move targets are left waiting for the next step.
void PhysicsWorld::Sync(bool applyMoves) {
    // Bodies first: a rebuild below may add or remove records, so walk by index.
    for (size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(*bodies_[i], applyMoves);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& record = *colliders_[i];
        // Solids on a body have no object of their own; SyncBody takes care of them.
        if (record.object) SyncOwnObject(record);
    }
}

// Tells whether the body's shape must be rebuilt for this solid. It has a side effect: localToBody
// and seenPose are refreshed even when the answer is no.
bool PhysicsWorld::SolidChanged(ColliderRecord& solid) {
    const Transform& own = solid.collider->transform();
    if (solid.collider->gameObject().layer() != solid.info.layer || ScaleChanged(solid))
        return true;
    // A collider on the body's own object cannot move against it, and an unchanged version means
    // no move at all.
    if (&own == &solid.body->rigidbody->transform() || own.poseVersion() == solid.seenPose)
        return false;
    // A collider on a child object: did it move against its body?
    btTransform before = solid.localToBody;
    ComputeLocalToBody(solid);
    btTransform now = solid.localToBody;
    // Tolerances keep rounding noise from forcing a rebuild: the squared distance 1e-10 is an
    // offset of 1e-5. The inner fabs is needed because q and -q are the same rotation, so a dot
    // product of -1 also means unchanged.
    return (now.getOrigin() - before.getOrigin()).length2() > 1e-10f ||
           std::fabs(std::fabs(now.getRotation().dot(before.getRotation())) - 1.0f) > 1e-7f;
}

void PhysicsWorld::SyncBody(BodyRecord& record, bool applyMoves) {
    Rigidbody& body = *record.rigidbody;
    Transform& transform = body.transform();
    if (body.gameObject().layer() != record.info.layer) RejoinBody(body);
    btRigidBody& rigid = *record.rigid;
    bool kinematic = record.info.motion == Motion::Kinematic;
    if (transform.poseVersion() != record.seenPose) {
        for (size_t i = 0; i < record.solids.size(); ++i) {
            if (SolidChanged(*record.solids[i])) {
                // The rebuild adds the body again at its current pose and reorders solids, so the
                // loop must not go on.
                RebuildCollider(*record.solids[i]->collider);
                return;
            }
        }
        btTransform pose = BodyPose(record) * record.comOffset;
        record.seenPose = transform.poseVersion();
        // Compared as squares: a move of 0.5 gives 0.25 and is swept, a move of 2 gives 4 and
        // counts as a jump.
        bool jump = (pose.getOrigin() - rigid.getWorldTransform().getOrigin()).length2() >
                    kTeleportDistance * kTeleportDistance;
        rigid.setWorldTransform(pose);
        // A simulated body moved by hand is placed there and keeps its velocity; a kinematic
        // one sweeps there and pushes, unless it jumped.
        if (!kinematic || jump) rigid.setInterpolationWorldTransform(pose);
        if (!kinematic) rigid.activate(true);
        // Before a step Bullet updates the bounds of every active body itself, and a body
        // placed here is active (kinematic ones always are); a query needs them now.
        if (!applyMoves) dynamics_->updateSingleAabb(&rigid);
    }
    if (applyMoves && (record.hasPendingPosition || record.hasPendingRotation)) {
        // Targets are given for the object, not the center of mass, so comOffset is taken off, the
        // requested parts are replaced and it is put back on. With a position alone, the current
        // rotation stays.
        btTransform pose = rigid.getWorldTransform() * record.comOffset.inverse();
        if (record.hasPendingPosition) pose.setOrigin(ToBt(record.pendingPosition));
        if (record.hasPendingRotation) pose.setRotation(record.pendingRotation);
        rigid.setWorldTransform(pose * record.comOffset);
        // A kinematic body keeps its old interpolation pose, from which Bullet derives the sweep
        // velocity, and keeps its flags so that FinishKinematicMoves writes the result back. A
        // dynamic body is done here.
        if (!kinematic) {
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
            rigid.activate(true);
            record.hasPendingPosition = record.hasPendingRotation = false;
        }
    }
}

void PhysicsWorld::SyncOwnObject(ColliderRecord& record) {
    Transform& transform = record.collider->transform();
    if (record.collider->gameObject().layer() != record.info.layer) {
        // The group and mask are fixed when the object is added, so a new layer needs a new
        // object.
        RebuildCollider(*record.collider);
        return;
    }
    if (transform.poseVersion() == record.seenPose) return;
    if (ScaleChanged(record)) {
        RebuildCollider(*record.collider);
        return;
    }
    record.object->setWorldTransform(PoseOf(transform) * record.shapeOffset);
    record.seenPose = transform.poseVersion();
    // Bullet does not refresh the bounds of inactive objects by itself in this world, so a moved
    // static collider would otherwise be looked for at its old place.
    dynamics_->updateSingleAabb(record.object.get());
}

void PhysicsWorld::SortDynamicBodies() {
    dynamicOrder_.clear();
    for (auto& body : bodies_) {
        if (body->info.motion != Motion::Dynamic) continue;
        body->depth = DepthOf(body->rigidbody->transform());
        dynamicOrder_.push_back(body.get());
    }
    // Parents come first, because WriteBack computes a child's local pose from its parent's new
    // pose. The stable sort keeps bodies of equal depth in the order they were added.
    std::stable_sort(dynamicOrder_.begin(), dynamicOrder_.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
    dynamicOrderDirty_ = false;
}

// Stores a world pose as a local one. With an unrotated, unscaled parent at x = 10, a body at x =
// 12 gets a local x of 2. The parent must already hold its final pose for this step.
void PhysicsWorld::WriteBack(BodyRecord& record, const btTransform& bodyPose) {
    Transform& transform = record.rigidbody->transform();
    Vector3 position = FromBt(bodyPose.getOrigin());
    Quaternion rotation = FromBt(bodyPose.getRotation());
    if (Transform* parent = transform.parent()) {
        Quaternion inverse = Quaternion::Inverse(parent->rotation());
        Vector3 local = parent->lossyScale() == Vector3::one()
                            ? inverse * (position - parent->position())
                            : parent->InverseTransformPoint(position);
        transform.SetLocalPositionAndRotation(local, inverse * rotation);
    } else {
        transform.SetLocalPositionAndRotation(position, rotation);
    }
    // Reading the pose back leaves the transform clean, so that later moves of an ancestor
    // bump its version again.
    (void)transform.localToWorldMatrix();
    // Marks this pose as seen, or the next Sync would take the simulation's own result for a move
    // made by hand.
    record.seenPose = transform.poseVersion();
}

void PhysicsWorld::WriteBackDynamicBodies() {
    if (dynamicOrderDirty_) SortDynamicBodies();
    for (BodyRecord* record : dynamicOrder_) {
        // A sleeping body was not moved by the step, so its transform needs no update.
        if (!record->rigid->isActive()) continue;
        WriteBack(*record, record->rigid->getWorldTransform() * record->comOffset.inverse());
    }
}

// Writes back kinematic bodies that had a move target, which WriteBackDynamicBodies does not
// visit. The flags are cleared here so that a target lasts for one step.
void PhysicsWorld::FinishKinematicMoves() {
    for (auto& body : bodies_) {
        BodyRecord& record = *body;
        if (!record.hasPendingPosition && !record.hasPendingRotation) continue;
        record.hasPendingPosition = record.hasPendingRotation = false;
        WriteBack(record, record.rigid->getWorldTransform() * record.comOffset.inverse());
    }
}

// [SECTION] queries

ColliderRecord* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const ObjectInfo& info = InfoOf(object);
    // Objects made by CreateOwnObject name their collider directly; a rigid body has to be
    // resolved through its solids.
    if (info.collider != nullptr) return info.collider;
    const BodyRecord* body = info.body;
    if (body == nullptr || body->solids.empty()) return nullptr;
    // The index is a child index only if the body has a compound. With a single mesh shape it can
    // be a triangle number, so the sole solid is returned instead.
    if (body->compound && childIndex >= 0 && childIndex < int(body->solids.size()))
        return body->solids[childIndex];
    return body->solids.front();
}

namespace {

class LayerRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    LayerRayCallback(const PhysicsWorld& world, int mask, bool hitTriggers)
        : world_(world), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo& info = InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (info.trigger && !hitTriggers_) return false;
        if (info.collider != nullptr) return LayerMask::Contains(mask_, info.layer);
        // Solids of one body may be on different layers, so the body is let through here and the
        // layer is checked in addSingleResult, once the solid that was hit is known.
        return info.body != nullptr && !info.body->solids.empty();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* collider = world_.ColliderOf(result.m_collisionObject, child);
        // Returning the old fraction for a rejected hit leaves the ray at its full reach, so it
        // can still find something behind.
        if (collider == nullptr || !LayerMask::Contains(mask_, collider->info.layer) ||
            result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = collider;
        // Bullet may report the normal in the object's space; the rotation part of its transform
        // turns it into world space.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 normal;

private:
    const PhysicsWorld& world_;
    int mask_;
    bool hitTriggers_;
};

}  // namespace

// Finds the nearest collider along the ray. The hit argument may be null when the yes or no is
// enough, and it is left untouched on a miss.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    Vector3 unit = direction.normalized();
    // Written as negated comparisons so that NaN is rejected too, along with a direction that
    // cannot be normalized and a distance of zero or less.
    if (!(unit.sqrMagnitude() >= 0.5f) || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    // Transforms changed since the last step must be in Bullet before the test; pending move
    // targets are not applied by a query.
    Sync(false);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * maxDistance);
    LayerRayCallback callback(*this, layerMask, hitTriggers);
    dynamics_->rayTest(from, to, callback);
    if (callback.hit == nullptr) return false;
    if (hit != nullptr) {
        Collider& collider = *callback.hit->collider;
        // The fraction runs from 0 to 1 along the clamped ray: 0.25 of 40 is a distance of 10.
        hit->distance = callback.m_closestHitFraction * maxDistance;
        hit->point = origin + unit * hit->distance;
        hit->normal = FromBt(callback.normal.normalized());
        hit->collider = &collider;
        // Also set for a trigger riding on a body; null for a collider without one.
        hit->rigidbody = callback.hit->body ? callback.hit->body->rigidbody : nullptr;
        hit->transform = &collider.transform();
    }
    return true;
}

}  // namespace engine::physics_detail
