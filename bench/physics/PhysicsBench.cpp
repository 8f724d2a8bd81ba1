// One fixed physics step, through the engine (transform sync both ways and contact callbacks
// included) and with the same bodies stepped by Bullet alone, in two cases:
// - the game as it runs: visitors whose ragdoll bones are kinematic and follow their animation
//   (two of them walking), and props at rest on the counter;
// - the worst case: falling ragdolls and loose props tumbling on the floor;
// - the props' worst case: the same while the water gun's arc and the spray are at work, whole
//   frames of the game against Bullet stepping the same bodies and casting the same rays.
// And what the props' effects cost a frame on their own, with the heap allocations among them.
// Every scene is rebuilt after kStepsPerRun steps, outside the timing, so that both sides measure
// the same stretch of play.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "game/props/Spray.h"
#include "game/props/WaterStream.h"

namespace {

using namespace engine;
using physics_detail::ToBt;

constexpr int kRagdolls = 8;
constexpr int kProps = 30;
constexpr int kStepsPerRun = 100;
constexpr float kStep = 1.0f / 50.0f;
constexpr float kPropSize = 0.3f;
constexpr int kVisitors = 6;
constexpr int kWalkers = 2;
constexpr int kCounterProps = 8;
constexpr float kCounterTop = 1.0f;
constexpr int kSettleSteps = 10;

Vector3 RagdollSpot(int i) {
    return {-5.25f + 1.5f * float(i), 0.5f, 0.0f};
}

Vector3 PropSpot(int i) {
    return {-4.5f + 0.6f * float(i % 15), 0.5f + 0.5f * float(i / 15), 1.5f + 0.2f * float(i % 3)};
}

ColliderShape PropShape(int i) {
    ColliderShape shape;
    shape.kind = i % 2 == 0 ? ColliderShape::Kind::Box : ColliderShape::Kind::Sphere;
    shape.size = Vector3::one() * kPropSize;
    shape.radius = kPropSize * 0.5f;
    return shape;
}

// [SECTION] through the engine

void AddProp(int i, Vector3 position) {
    GameObject* prop = GameObject::Create("Prop");
    prop->transform().setPosition(position);
    prop->AddComponent<Rigidbody>();
    if (PropShape(i).kind == ColliderShape::Kind::Box) {
        prop->AddComponent<BoxCollider>()->setSize(PropShape(i).size);
    } else {
        prop->AddComponent<SphereCollider>()->setRadius(PropShape(i).radius);
    }
}

Vector3 CounterSpot(int i) {
    return {-1.5f + 0.4f * float(i), kCounterTop + kPropSize * 0.5f, 1.0f};
}

// Falling ragdolls and loose props.
class WorstCaseScene {
public:
    WorstCaseScene() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        for (int i = 0; i < kRagdolls; ++i) {
            GameObject* body = GameObject::Create("Body");
            body->transform().setPosition(RagdollSpot(i));
            HumanoidSkeleton skeleton = HumanoidBuilder::BuildSkeleton(body->transform());
            HumanoidBuilder::AddRagdoll(body->transform(), skeleton)->SwitchToFalling();
        }
        for (int i = 0; i < kProps; ++i)
            AddProp(i, PropSpot(i));
        physics = &world.System<PhysicsSystem>();
    }
    void Prepare() {}
    void Step() { physics->FixedStep(kStep); }

    World world;
    PhysicsSystem* physics = nullptr;
};

// The game today: visitors in the queue, their bones following the animation, props at rest on
// the counter. The animation and the walking run before each step, outside its timing.
class GameCaseScene {
public:
    GameCaseScene() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        GameObject* counter = GameObject::Create("Counter");
        counter->transform().setPosition({0, kCounterTop * 0.5f, 1.0f});
        counter->AddComponent<BoxCollider>()->setSize({4, kCounterTop, 0.8f});
        for (int i = 0; i < kCounterProps; ++i)
            AddProp(i, CounterSpot(i));
        for (int i = 0; i < kVisitors; ++i) {
            GameObject* body = HumanoidBuilder::BuildBody("Visitor");
            body->transform().setPosition({-3.0f + 1.2f * float(i), 0.0f, -1.0f});
            animators.push_back(body->GetComponent<Animator>());
            if (i >= kWalkers) continue;
            auto* mover = body->GetComponent<RigidbodyMover>();
            mover->MoveTowards({-3.0f + 1.2f * float(i), 0.0f, -20.0f});
            movers.push_back(mover);
        }
        physics = &world.System<PhysicsSystem>();
        for (int i = 0; i < kSettleSteps; ++i) {  // the props have settled in the game
            Animate();
            Step();
        }
    }
    void Prepare() { Animate(); }
    void Animate() {
        for (RigidbodyMover* mover : movers)
            mover->FixedUpdate();
        for (Animator* animator : animators)
            animator->Update(kStep);
    }
    void Step() { physics->FixedStep(kStep); }

    World world;
    PhysicsSystem* physics = nullptr;
    std::vector<Animator*> animators;
    std::vector<RigidbodyMover*> movers;
};

// [SECTION] the game case, recorded for Bullet alone

// A body of the engine's game case as Bullet alone replays it: bones follow the recorded poses
// as kinematic bodies, a visitor's upright root is given the velocity its mover gave it, props
// and the rest are simulated alike. Bones touch neither bones nor roots, as the engine keeps a
// ragdoll's parts apart (and the visitors stand apart).
struct RecordedBody {
    enum class Kind { Fixed, Prop, Bone, Root };
    Kind kind = Kind::Fixed;
    ColliderShape shape;
    float mass = 0.0f;
    std::vector<btTransform> poses;     // a bone's pose before each step
    std::vector<btVector3> velocities;  // a root's velocity before each step
};

// The engine's game case played once, before any timing: every body with its pose per step.
const std::vector<RecordedBody>& GameRecording() {
    static const std::vector<RecordedBody> recording = [] {
        std::vector<RecordedBody> bodies;
        std::vector<Rigidbody*> recorders;
        GameCaseScene scene;
        for (Collider* collider : scene.world.FindObjectsOfType<Collider>()) {
            Rigidbody* body = collider->GetComponent<Rigidbody>();
            RecordedBody recorded;
            recorded.shape = collider->shape();
            if (body == nullptr) {
                recorded.kind = RecordedBody::Kind::Fixed;
            } else if (body->isKinematic()) {
                recorded.kind = RecordedBody::Kind::Bone;
            } else {
                recorded.kind = body->GetComponent<Animator>() ? RecordedBody::Kind::Root
                                                               : RecordedBody::Kind::Prop;
                recorded.mass = body->mass();
            }
            recorded.poses.push_back(
                ToBt(collider->transform().position(), collider->transform().rotation()));
            bodies.push_back(recorded);
            recorders.push_back(body);
        }
        for (int step = 0; step < kStepsPerRun; ++step) {
            scene.Animate();
            for (size_t i = 0; i < bodies.size(); ++i) {
                Rigidbody* body = recorders[i];
                if (bodies[i].kind == RecordedBody::Kind::Bone)
                    bodies[i].poses.push_back(
                        ToBt(body->transform().position(), body->transform().rotation()));
                if (bodies[i].kind == RecordedBody::Kind::Root)
                    bodies[i].velocities.push_back(physics_detail::ToBt(body->velocity()));
            }
            scene.Step();
        }
        return bodies;
    }();
    return recording;
}

// [SECTION] through Bullet alone

class BulletScene {
public:
    BulletScene()
        : dispatcher_(&configuration_),
          dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        dynamics_.setGravity(btVector3(0, -9.81f, 0));
        dynamics_.setForceUpdateAllAabbs(false);
    }
    ~BulletScene() {
        for (auto& joint : joints_)
            dynamics_.removeConstraint(joint.get());
        for (auto& body : bodies_)
            dynamics_.removeRigidBody(body.get());
    }
    void StepBullet() { dynamics_.stepSimulation(kStep, 1, kStep); }

protected:
    // The body's frame is the shape's centre, as the engine places it.
    btRigidBody* Add(const ColliderShape& description, const btTransform& objectPose, float mass,
                     bool kinematic = false, int group = kPropGroup, int mask = kEverything) {
        shapes_.push_back(physics_detail::BuildShape(description, Vector3::one()));
        btCollisionShape* shape = shapes_.back().get();
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = objectPose * Centre(description);
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        info.m_linearDamping = physics_detail::DampingFromDrag(0.0f);
        info.m_angularDamping = physics_detail::DampingFromDrag(0.05f);
        info.m_rollingFriction = physics_detail::kRollingFriction;
        info.m_spinningFriction = physics_detail::kSpinningFriction;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies_.back().get();
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        dynamics_.addRigidBody(body, group, mask);
        return body;
    }
    static constexpr int kPropGroup = 1;
    static constexpr int kBoneGroup = 2;
    static constexpr int kRootGroup = 4;
    static constexpr int kEverything = -1;

    static btTransform Centre(const ColliderShape& shape) {
        return btTransform(btQuaternion::getIdentity(), ToBt(shape.center));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

class BulletWorstCase : public BulletScene {
public:
    BulletWorstCase() {
        ColliderShape floor;
        floor.size = {60, 1, 60};
        Add(floor, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), 0.0f);
        for (int i = 0; i < kRagdolls; ++i)
            AddRagdoll(RagdollSpot(i));
        for (int i = 0; i < kProps; ++i)
            Add(PropShape(i), btTransform(btQuaternion::getIdentity(), ToBt(PropSpot(i))), 1.0f);
    }
    void Prepare() {}
    void Step() { StepBullet(); }

private:
    void AddRagdoll(Vector3 rootPosition) {
        HumanoidProportions proportions;
        std::vector<Vector3> positions(kHumanBoneCount);
        std::vector<btRigidBody*> bodies(kHumanBoneCount, nullptr);
        for (int i = 0; i < kHumanBoneCount; ++i) {
            auto bone = static_cast<HumanBone>(i);
            HumanBone parent = HumanBoneParent(bone);
            Vector3 base = parent == HumanBone::Count ? rootPosition : positions[Index(parent)];
            positions[i] = base + proportions.LocalPosition(bone);
            if (!HumanBoneHasBody(bone)) continue;
            btTransform pose(btQuaternion::getIdentity(), ToBt(positions[i]));
            bodies[i] = Add(proportions.Shape(bone), pose, proportions.Mass(bone));
            if (parent == HumanBone::Count) continue;
            HumanJointSpec spec = proportions.Joint(bone);
            physics_detail::JointSettings settings;
            settings.type = spec.type;
            settings.axis = spec.axis;
            settings.secondaryAxis = spec.secondaryAxis;
            settings.lowLimit = spec.lowLimit;
            settings.highLimit = spec.highLimit;
            settings.swing1Limit = spec.swing1Limit;
            settings.swing2Limit = spec.swing2Limit;
            settings.twistLimit = spec.twistLimit;
            auto centre = [&](HumanBone which) {
                return btTransform(btQuaternion::getIdentity(),
                                   ToBt(proportions.Shape(which).center));
            };
            btTransform rest(btQuaternion::getIdentity(), ToBt(proportions.LocalPosition(bone)));
            joints_.push_back(physics_detail::BuildConstraint(
                settings, *bodies[Index(parent)], *bodies[i], centre(parent), centre(bone), rest));
            dynamics_.addConstraint(joints_.back().get(), true);
        }
    }
};

// The recording of the engine's game case: followers are placed at their next pose before each
// step, as the engine places its kinematic bodies.
class BulletGameCase : public BulletScene {
public:
    BulletGameCase() : recording_(GameRecording()) {
        using Kind = RecordedBody::Kind;
        for (const RecordedBody& body : recording_) {
            const btTransform& start = body.poses.front();
            if (body.kind == Kind::Bone) {
                added_.push_back(Add(body.shape, start, 0.0f, true, kBoneGroup,
                                     kEverything ^ kBoneGroup ^ kRootGroup));
            } else if (body.kind == Kind::Root) {
                added_.push_back(
                    Add(body.shape, start, body.mass, false, kRootGroup, kEverything ^ kBoneGroup));
                added_.back()->setAngularFactor(btVector3(0, 1, 0));
                added_.back()->setActivationState(DISABLE_DEACTIVATION);
            } else {
                added_.push_back(Add(body.shape, start, body.mass));
            }
        }
        for (int i = 0; i < kSettleSteps; ++i)
            StepBullet();
    }
    void Prepare() { ++step_; }
    void Step() {
        for (size_t i = 0; i < recording_.size(); ++i) {
            const RecordedBody& body = recording_[i];
            if (body.kind == RecordedBody::Kind::Bone)
                added_[i]->setWorldTransform(At(body.poses, step_) * Centre(body.shape));
            if (body.kind == RecordedBody::Kind::Root)
                added_[i]->setLinearVelocity(At(body.velocities, step_ - 1));
        }
        StepBullet();
    }

private:
    template <class T>
    static const T& At(const std::vector<T>& list, size_t index) {
        return list[std::min(index, list.size() - 1)];
    }

    const std::vector<RecordedBody>& recording_;
    std::vector<btRigidBody*> added_;
    size_t step_ = 0;
};

// [SECTION] the props at work

// The water gun's nozzle and the spray can stand where the player would, aimed at the bodies.
const Vector3 kNozzle{0.0f, 1.4f, 4.0f};
const Vector3 kSprayAt{0.5f, 1.2f, 3.0f};
constexpr int kSprayBlobs = 20;
constexpr int kStepsPerBlob = 10;  // the spray's 0.2 s at 50 steps a second

Transform& FacingBodies(const char* name, Vector3 position) {
    Transform& at = GameObject::Create(name)->transform();
    at.SetPositionAndRotation(position, Quaternion::LookRotation({0, -0.1f, -1}));
    return at;
}

// The water gun's arc, switched on, rebuilt every frame from its nozzle.
void AddWaterStream() {
    GameObject* gun = GameObject::Create("Water Gun");
    gun->SetActive(false);
    auto* stream = gun->AddComponent<WaterStream>();
    stream->waterOrigin = &FacingBodies("Nozzle", kNozzle);
    stream->lineRenderer = gun->AddComponent<LineRenderer>();
    stream->splashParticle = gun->AddComponent<ParticleSystem>();
    ParticleEffects::WaterSplash(*stream->splashParticle);
    stream->splashParticle->loop = true;
    gun->SetActive(true);
    stream->Activate();
}

// The spray can, switched on, with its pool of blobs.
void AddSpray() {
    GameObject* can = GameObject::Create("Spray");
    can->SetActive(false);
    auto* spray = can->AddComponent<Spray>();
    spray->shootPoint = &FacingBodies("Shoot Point", kSprayAt);
    spray->poolParent = &can->transform();
    for (int i = 0; i < kSprayBlobs; ++i) {
        GameObject* blob = GameObject::Create("Paint Blob", &can->transform());
        blob->SetActive(false);
        spray->sprayBalls.emplace_back(blob);
    }
    spray->characterLayer = ~0;
    spray->rayDistance = 6.0f;
    can->SetActive(true);
    spray->Activate();
}

// The worst case with both at work, a whole frame of the game per step.
class PropsWorstCaseScene : public WorstCaseScene {
public:
    PropsWorstCaseScene() {
        AddWaterStream();
        AddSpray();
    }
    void Step() { world.Frame(kStep); }
};

// The same bodies in Bullet alone, with the rays the arc and the spray cast: the arc's segments
// from the nozzle until one meets something, and one spray ray every 0.2 s.
class BulletPropsWorstCase : public BulletWorstCase {
public:
    BulletPropsWorstCase() {
        // The stream's own settings: 15 units a second, 30 steps of 0.1 s.
        constexpr float kStreamForce = 15.0f, kSpacing = 0.1f;
        constexpr int kResolution = 30;
        Quaternion aim = Quaternion::LookRotation({0, -0.1f, -1});
        Vector3 launch = aim * Vector3::forward() * kStreamForce;
        for (int i = 0; i <= kResolution; ++i) {
            float t = kSpacing * static_cast<float>(i);
            arcPoints_.push_back(
                ToBt(kNozzle + launch * t + Vector3(0, -9.81f, 0) * (0.5f * t * t)));
        }
        sprayTo_ = ToBt(kSprayAt + aim * Vector3::forward() * 6.0f);
    }
    void Step() {
        StepBullet();
        for (size_t i = 1; i < arcPoints_.size(); ++i)
            if (Cast(arcPoints_[i - 1], arcPoints_[i])) break;
        if (++steps_ % kStepsPerBlob == 0) Cast(ToBt(kSprayAt), sprayTo_);
    }

private:
    bool Cast(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        dynamics_.rayTest(from, to, hit);
        return hit.hasHit();
    }
    std::vector<btVector3> arcPoints_;
    btVector3 sprayTo_;
    int steps_ = 0;
};

// The props' effects alone on a frame of the game: the spray and its blobs at a board, the
// arc past it at its full length (every step a ray), the flame. They are pooled: a frame
// allocates nothing.
class PropEffectsScene {
public:
    PropEffectsScene() {
        GameObject* board = GameObject::Create("Board");
        board->transform().setPosition({kSprayAt.x, 1, 0});
        board->AddComponent<BoxCollider>()->setSize({0.6f, 2, 0.2f});
        AddWaterStream();
        AddSpray();
        auto* flame = GameObject::Create("Flame")->AddComponent<ParticleSystem>();
        ParticleEffects::FlameJet(*flame);
        flame->Play();
    }
    World world;
};

// [SECTION] the benchmarks

template <class Scene>
double TimedStep(Scene& scene) {
    scene.Prepare();
    auto start = std::chrono::steady_clock::now();
    scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps the engine's scene and Bullet's alone in turn, one step each per iteration, so that a
// machine whose speed drifts (other work on it) slows both alike. The iteration's time is the
// engine's step; what a scene prepares before a step, such as the animation, is not counted.
template <class EngineScene, class BulletOnly>
void RunPaired(benchmark::State& state) {
    auto engine = std::make_unique<EngineScene>();
    auto bullet = std::make_unique<BulletOnly>();
    int steps = 0;
    double engineTotal = 0.0, bulletTotal = 0.0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            engine.reset();  // the engine's world goes before the next is made
            engine = std::make_unique<EngineScene>();
            bullet = std::make_unique<BulletOnly>();
            steps = 0;
        }
        double engineSeconds = TimedStep(*engine);
        bulletTotal += TimedStep(*bullet);
        engineTotal += engineSeconds;
        state.SetIterationTime(engineSeconds);
        ++steps;
    }
    if (bulletTotal <= 0.0) return;
    state.counters["bullet_us"] = 1e6 * bulletTotal / double(state.iterations());
    state.counters["ratio"] = engineTotal / bulletTotal;
    state.counters["engine_extra"] = (engineTotal - bulletTotal) / bulletTotal;
    state.SetLabel("target: ratio<=1.3, engine_extra<=0.3");
}

void BM_GameCase(benchmark::State& state) {
    GameRecording();
    RunPaired<GameCaseScene, BulletGameCase>(state);
}
BENCHMARK(BM_GameCase)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseManualTime();

void BM_WorstCase(benchmark::State& state) {
    RunPaired<WorstCaseScene, BulletWorstCase>(state);
}
BENCHMARK(BM_WorstCase)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseManualTime();

void BM_PropsWorstCase(benchmark::State& state) {
    RunPaired<PropsWorstCaseScene, BulletPropsWorstCase>(state);
    state.SetLabel("target: ratio<=1.3, time<=1ms");
}
BENCHMARK(BM_PropsWorstCase)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseManualTime();

// After a warm-up long enough for every blob of the pool to have been out and back.
void BM_PropEffects(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kWarmUpFrames = 600;
    PropEffectsScene scene;
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.world.Frame(kFrame);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        scene.world.Frame(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    state.SetLabel("target: time<=0.5ms, allocs_per_frame<=0");
}
BENCHMARK(BM_PropEffects)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
