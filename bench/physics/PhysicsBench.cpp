// One fixed physics step of 8 falling ragdolls and 30 props on a floor: through the engine
// (transform sync both ways and contact callbacks included), and the same bodies and joints
// stepped by Bullet alone. Every scene is rebuilt after kStepsPerRun steps, outside the timing,
// so both measure the same stretch of falling, tumbling and settling.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace {

using namespace engine;
using physics_detail::ToBt;

constexpr int kRagdolls = 8;
constexpr int kProps = 30;
constexpr int kStepsPerRun = 100;
constexpr float kStep = 1.0f / 50.0f;
constexpr float kPropSize = 0.3f;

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

class GameScene {
public:
    GameScene() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        for (int i = 0; i < kRagdolls; ++i) {
            GameObject* body = GameObject::Create("Body");
            body->transform().setPosition(RagdollSpot(i));
            HumanoidSkeleton skeleton = HumanoidBuilder::BuildSkeleton(body->transform());
            HumanoidBuilder::AddRagdoll(body->transform(), skeleton)->SwitchToFalling();
        }
        for (int i = 0; i < kProps; ++i) {
            GameObject* prop = GameObject::Create("Prop");
            prop->transform().setPosition(PropSpot(i));
            prop->AddComponent<Rigidbody>();
            if (PropShape(i).kind == ColliderShape::Kind::Box) {
                prop->AddComponent<BoxCollider>()->setSize(PropShape(i).size);
            } else {
                prop->AddComponent<SphereCollider>()->setRadius(PropShape(i).radius);
            }
        }
        physics = &world.System<PhysicsSystem>();
    }
    World world;
    PhysicsSystem* physics = nullptr;
};

// [SECTION] through Bullet alone

class BulletScene {
public:
    BulletScene()
        : dispatcher_(&configuration_),
          dynamics_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        dynamics_.setGravity(btVector3(0, -9.81f, 0));
        dynamics_.setForceUpdateAllAabbs(false);
        ColliderShape floor;
        floor.size = {60, 1, 60};
        Add(floor, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), 0.0f);
        for (int i = 0; i < kRagdolls; ++i)
            AddRagdoll(RagdollSpot(i));
        for (int i = 0; i < kProps; ++i)
            Add(PropShape(i), btTransform(btQuaternion::getIdentity(), ToBt(PropSpot(i))), 1.0f);
    }
    ~BulletScene() {
        for (auto& joint : joints_)
            dynamics_.removeConstraint(joint.get());
        for (auto& body : bodies_)
            dynamics_.removeRigidBody(body.get());
    }
    void Step() { dynamics_.stepSimulation(kStep, 1, kStep); }

private:
    // The body's frame is the shape's centre, as the engine places it.
    btRigidBody* Add(const ColliderShape& description, const btTransform& objectPose, float mass) {
        shapes_.push_back(physics_detail::BuildShape(description, Vector3::one()));
        btCollisionShape* shape = shapes_.back().get();
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform =
            objectPose * btTransform(btQuaternion::getIdentity(), ToBt(description.center));
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        info.m_linearDamping = physics_detail::DampingFromDrag(0.0f);
        info.m_angularDamping = physics_detail::DampingFromDrag(0.05f);
        info.m_rollingFriction = physics_detail::kRollingFriction;
        info.m_spinningFriction = physics_detail::kSpinningFriction;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        dynamics_.addRigidBody(bodies_.back().get());
        return bodies_.back().get();
    }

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

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

// [SECTION] the benchmarks

// The mean Bullet-only step of this run, the baseline of the engine's.
double bulletStepSeconds = 0.0;

// Runs steps and returns their mean wall time, measured around each step alone.
template <class Scene, class StepFn>
double RunSteps(benchmark::State& state, StepFn step) {
    auto scene = std::make_unique<Scene>();
    int steps = 0;
    double total = 0.0;
    int64_t count = 0;
    for (auto _ : state) {
        if (steps == kStepsPerRun) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<Scene>();
            steps = 0;
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        step(*scene);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++count;
        ++steps;
    }
    return count > 0 ? total / double(count) : 0.0;
}

void BM_PhysicsStep_Bullet(benchmark::State& state) {
    bulletStepSeconds = RunSteps<BulletScene>(state, [](BulletScene& scene) { scene.Step(); });
}
// First, so that the engine's run can compare against it.
BENCHMARK(BM_PhysicsStep_Bullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PhysicsStep_Game(benchmark::State& state) {
    double game =
        RunSteps<GameScene>(state, [](GameScene& scene) { scene.physics->FixedStep(kStep); });
    if (bulletStepSeconds > 0.0) state.counters["ratio"] = game / bulletStepSeconds;
    state.SetLabel("target: time<=0.5ms, ratio<=1.3");
}
BENCHMARK(BM_PhysicsStep_Game)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
