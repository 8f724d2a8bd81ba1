/*
 * Drives two kinds of movement through simulated time and checks where the body ends up. The mover
 * tests take the body from BodyTest, give its RigidbodyMover a target or a facing and let time
 * pass. The first-person tests build a bare player with a camera as its child and feed the
 * controller from a fake touch component, scripted axes or the engine's keyboard state. Inputs
 * stay as set until a test changes them, so the pattern is to set an input, advance, then read
 * position, yaw or velocity.
 */
#include <gtest/gtest.h>

#include "engine/anim/FirstPersonController.h"
#include "engine/anim/FirstPersonInput.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/KeyboardMouseAxes.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/anim/ScriptedAxes.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/anim/BodyFixture.h"

namespace engine::testing {
namespace {

// Drops the height, so that distances and angles are measured on the floor plane.
Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

class MoverTest : public BodyTest {
public:
    void SetUp() override {
        BodyTest::SetUp();
        mover = body->GetComponent<RigidbodyMover>();
    }
    float DistanceTo(Vector3 target) {
        return Vector3::Distance(Flat(body->transform().position()), Flat(target));
    }
    // What the visitor does each frame: walk until close, then stop.
    bool WalkTo(Vector3 target, float maxSeconds) {
        // The condition also does the steering: a poll either renews the target or, within 0.3 of
        // it, stops the mover. A true result therefore means that the mover has already been told
        // to stop.
        return RunUntil(
            [&] {
                if (DistanceTo(target) < 0.3f) {
                    mover->Stop();
                    return true;
                }
                mover->MoveTowards(target);
                return false;
            },
            maxSeconds);
    }

    RigidbodyMover* mover = nullptr;
};

TEST_F(MoverTest, AWalkerArrivesWithinReachFacingTheWayItWentAndStaysThere) {
    Vector3 target{4, 0, 3};
    ASSERT_TRUE(WalkTo(target, 8.0f));
    // The target is 5 away (a 3-4-5 triangle), which takes about 4.17 s at a speed of 1.2. The
    // bound is 85% of that, 3.54 s, which leaves room for stopping 0.3 short.
    EXPECT_GT(world().clock().time, 5.0f / 1.2f * 0.85f) << "at about walking speed";
    // The body starts at the origin, so the target's position is also the direction walked.
    EXPECT_LT(Vector3::Angle(Flat(body->transform().forward()), Flat(target)), 5.0f);
    EXPECT_LT(Vector3::Angle(body->transform().up(), Vector3::up()), 0.5f) << "upright";
    EXPECT_EQ(mover->worldMoveDirection(), Vector3::zero());
    Advance(1.0f);
    EXPECT_LT(DistanceTo(target), 0.3f) << "stopped, no slide";
}

TEST_F(MoverTest, TurningToAFacingDirection) {
    mover->SetFacingDirection({-1, 0, 0});
    Advance(1.0f);
    EXPECT_LT(Vector3::Angle(body->transform().forward(), {-1, 0, 0}), 1.0f);
    EXPECT_LT(DistanceTo(Vector3::zero()), 0.05f) << "turning in place";
}

// A visitor finishing its turn keeps asking for a direction a little closer each frame; at a high
// frame rate those steps are a fraction of a degree and must still be turned, or it never arrives.
TEST_F(MoverTest, SmallFacingStepsAreTurnedToo) {
    Quaternion start = body->transform().rotation();
    Quaternion goal = Quaternion::Euler(0, 4, 0) * start;
    for (int fixedStep = 0; fixedStep < 400; ++fixedStep) {
        // Asks for 4% of the angle still left: 0.16 degrees at first, then less. To end within 1
        // degree of the goal, steps down to about 0.04 degrees have to be turned.
        Quaternion nearer = Quaternion::Slerp(body->transform().rotation(), goal, 0.04f);
        mover->SetFacingDirection(nearer * Vector3::forward());
        Advance(0.02f);
    }
    EXPECT_LT(Quaternion::Angle(body->transform().rotation(), goal), 1.0f);
}

TEST_F(MoverTest, AFrozenBodyStaysPut) {
    body->GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeAll);
    Quaternion facing = body->transform().rotation();
    // The target lies to the body's side, so a free body would turn as well as walk. The rotation
    // is compared exactly for that reason.
    mover->MoveTowards({5, 0, 0});
    Advance(1.0f);
    EXPECT_LT(DistanceTo(Vector3::zero()), 1e-3f);
    EXPECT_EQ(body->transform().rotation(), facing);
}

// The game's input component, as the controller sees it.
class FakeTouchInput : public Behaviour, public FirstPersonInput {
public:
    bool UseMobileInput() const override { return mobile; }
    Vector3 MoveInput() override { return move; }
    Vector2 LookInput() override { return look; }
    bool mobile = true;
    Vector3 move;
    Vector2 look;
};

class FirstPersonTest : public EngineTest {
public:
    void SetUp() override {
        player = Make("Player");
        GameObject* camera = Make("Camera", &player->transform());
        camera->transform().setLocalPosition({0, 1.6f, 0});
        controller = player->AddComponent<FirstPersonController>();
        controller->cameraPivot = &camera->transform();
        controller->axes = axes;
        // Nothing hands this to the controller: being a component of the same object is enough to
        // connect them, even when it is added after the controller.
        touch = player->AddComponent<FakeTouchInput>();
        Step();
    }
    GameObject* player = nullptr;
    FirstPersonController* controller = nullptr;
    FakeTouchInput* touch = nullptr;
    // Shared with the controller, so a value set here reaches it without a new assignment.
    std::shared_ptr<ScriptedAxes> axes = std::make_shared<ScriptedAxes>();
};

TEST_F(FirstPersonTest, TheOnScreenControlsMoveAndTurnThePlayer) {
    touch->move = {0, 0, 1};
    Advance(1.0f);
    // Full speed after moveSpeed / acceleration seconds, then steady.
    float ramp = controller->moveSpeed / controller->acceleration;
    // Speeding up evenly covers half the distance that full speed would in the same time. With a
    // ramp of 0.2 s, for example, the player gets 2.5 - 0.25 = 2.25 in the first second.
    EXPECT_NEAR(player->transform().position().z, 2.5f - 2.5f * ramp * 0.5f, 0.05f);
    touch->move = Vector3::zero();
    touch->look = {100, 0};  // pixels a frame: 15 degrees
    // Six frames of 15 degrees make 90, a quarter turn from +z to +x.
    Step(6);
    EXPECT_NEAR(controller->yaw(), 90.0f, 0.01f);
    EXPECT_LT(Vector3::Angle(player->transform().forward(), Vector3::right()), 0.1f);
    touch->move = {0, 0, 1};
    touch->look = Vector2::zero();
    Advance(1.0f);
    EXPECT_GT(player->transform().position().x, 2.2f) << "forward is where it faces";
}

// Walking must feel the same at any frame rate: a quick start, a quick stop with no glide, and
// at a steady speed every frame moves the same distance (no stutter at 144 Hz).
TEST_F(FirstPersonTest, StartsAndStopsQuicklyAndMovesEvenlyAtAnyFrameRate) {
    for (float hertz : {30.0f, 60.0f, 144.0f}) {
        // Resetting the position is enough between rates, because the round before ended with a
        // velocity of exactly zero.
        player->transform().setPosition(Vector3::zero());
        touch->move = {0, 0, 1};
        float dt = 1.0f / hertz;
        std::vector<float> steps;
        for (float t = 0; t < 1.0f; t += dt) {
            float before = player->transform().position().z;
            // Frames are run by hand to give them the length dt, with the input's frame begun
            // before the world's.
            Input::NewFrame();
            world().Frame(dt);
            steps.push_back(player->transform().position().z - before);
        }
        EXPECT_NEAR(controller->velocity().magnitude(), controller->moveSpeed, 1e-3f) << hertz;
        // The first half is left out because frames cover less while the speed builds up. At a
        // speed of 2.5, a steady frame at 144 Hz covers about 0.0174.
        for (size_t i = steps.size() / 2; i < steps.size(); ++i)
            ASSERT_NEAR(steps[i], controller->moveSpeed * dt, 1e-4f) << hertz << " Hz, frame " << i;
        touch->move = Vector3::zero();
        float stoppedAt = player->transform().position().z;
        for (float t = 0; t < 0.5f; t += dt) {
            Input::NewFrame();
            world().Frame(dt);
        }
        EXPECT_LT(player->transform().position().z - stoppedAt, 0.15f) << hertz << " Hz glide";
        EXPECT_EQ(controller->velocity(), Vector3::zero()) << hertz;
    }
}

TEST_F(FirstPersonTest, BlockingCollidersStopTheWalkAndItSlidesAlongThem) {
    constexpr int kWalls = 10;
    GameObject* wall = Make("Wall");
    wall->setLayer(kWalls);
    wall->transform().setPosition({0, 1, 2});
    wall->AddComponent<BoxCollider>()->setSize({10, 2, 0.2f});
    GameObject* post = Make("Post on another layer");
    post->transform().setPosition({-3, 1, 1.5f});
    post->AddComponent<BoxCollider>();
    // The layers are a bit mask, so this picks out layer 10, the wall's, and leaves out the post.
    controller->blockingLayers = 1 << kWalls;

    touch->move = Vector3{1, 0, 1}.normalized();  // into the wall at 45 degrees
    Advance(2.0f);
    Vector3 at = player->transform().position();
    // The wall's face is at z 1.9 (give or take the physics engine's collision margin).
    EXPECT_NEAR(at.z, 1.9f - controller->radius, 0.06f) << "kept a body's radius from the wall";
    EXPECT_GT(at.x, 2.0f) << "slid along it";

    // Walks back along the wall from beyond x 2, past x -3 where the post stands.
    touch->move = {-1, 0, 0};
    Advance(3.0f);
    EXPECT_LT(player->transform().position().x, -3.5f) << "colliders on other layers do not block";
}

TEST_F(FirstPersonTest, TheKeyboardAndControllerAxesWorkBesideTheOnScreenControls) {
    // The touch component is still on but gives zero, so the turn comes from the axis: 10 degrees
    // a step, 90 after nine.
    axes->Set("Mouse X", 5.0f);
    Step(9);
    EXPECT_NEAR(controller->yaw(), 90.0f, 0.01f);
    axes->Set("Mouse X", 0.0f);
    axes->Set("Horizontal", -1.0f);  // to its left, which faces the world's forward now
    Step(30);
    EXPECT_GT(player->transform().position().z, 0.5f);
}

TEST_F(FirstPersonTest, KeyboardAndMouseAxesDriveItWhenTheMobileInputIsOff) {
    touch->mobile = false;
    touch->move = {1, 0, 0};  // ignored now
    axes->Set("Vertical", -1.0f);
    axes->Set("Mouse Y", 10.0f);  // up: 20 degrees a frame
    Step(10);
    EXPECT_LT(player->transform().position().z, -0.3f);
    EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-5f);
    // Ten frames would tilt the view by 200 degrees. Looking up lowers the pitch, so the limit it
    // meets is the minimum, -80 as the camera check below shows.
    EXPECT_EQ(controller->pitch(), controller->minPitch) << "looking up is clamped";
    EXPECT_LT(Vector3::Angle(controller->cameraPivot->forward(),
                             Quaternion::Euler(-80, 0, 0) * Vector3::forward()),
              0.1f);
}

TEST_F(FirstPersonTest, WithoutAnInputComponentTheEnginesKeyboardIsRead) {
    // Removed at once, so that the controller finds no input component in the frames that follow.
    // The touch pointer must not be used after this.
    DestroyImmediate(touch);
    controller->axes = std::make_shared<KeyboardMouseAxes>();
    Input::SetKey(KeyCode::D, true);
    Advance(0.5f);
    // Key state belongs to Input and not to the player, so the key is let go before the test ends.
    Input::SetKey(KeyCode::D, false);
    EXPECT_GT(player->transform().position().x, 1.0f);
}

}  // namespace
}  // namespace engine::testing
