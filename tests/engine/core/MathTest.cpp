/*
 * Fixes the conventions of the math types: left-handed axes, Euler order, angle ranges and which
 * ends a random range includes. Rotations are compared by what they do to a vector or by the angle
 * between them, within small tolerances because of float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

namespace engine {
namespace {

// Prints both vectors on failure, as EXPECT_TRUE alone would only say that they differ.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(MathTest, LeftHandedYUpZForwardRotations) {
    // Yaw +90 turns forward to the right; pitch +90 tips forward down; roll +90 turns right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(MathTest, EulerOrderIsZThenXThenY) {
    // In the product below the rightmost factor acts first: 50 degrees about z, then 30 about x,
    // then 40 about y.
    Quaternion combined = Quaternion::Euler(30, 40, 50);
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) *
                          Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_LT(Quaternion::Angle(combined, composed), 1e-3f);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // Angles are written from 0 up to 360, as eulerAngles has to give them back: 350 must not
    // return as -10. A pitch of 89 stays just short of 90, where yaw and roll turn about the same
    // axis and could not be told apart.
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30}, {350, 10, 0},
                             {45, 270, 315}, {89, 180, 5}, {0, 359, 0}};
    for (Vector3 degrees : cases) {
        Vector3 back = Quaternion::Euler(degrees).eulerAngles();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(degrees)), 1e-2f);
        ExpectNear(back, degrees, 1e-2f);
    }
}

TEST(MathTest, LookRotationSlerpAngleRotateTowards) {
    // Looking along +x is a yaw of 90 degrees, so halfway is 45, and a step of 30 stops at 30.
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(look * Vector3::forward(), {1, 0, 0});
    ExpectNear(look * Vector3::up(), {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), look), 90.0f, 1e-3f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), look, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), half), 45.0f, 1e-3f);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), look, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30.0f, 1e-3f);
    // A step larger than the 90 degrees left ends on the target itself, without overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), look, 200.0f), look);
    // Small angles stay measurable, so a turn towards a close target does not stop short.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.05f, 0)), 0.05f,
                1e-3f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    // Here the step is in radians: PI / 4 is 45 degrees, half of the way from z to x.
    ExpectNear(Vector3::RotateTowards({0, 0, 1}, {1, 0, 0}, Mathf::PI / 4, 0),
               Vector3{1, 0, 1}.normalized());
}

TEST(MathTest, RandomRangesAndSeeding) {
    Random::InitState(99);
    int first = Random::Range(0, 1000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000), first);
    bool sawMax = false, sawMin = false;
    // With 20000 draws from three values, missing 0 or 2 by chance is practically impossible.
    for (int i = 0; i < 20000; ++i) {
        int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3) << "the int upper bound is exclusive";
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        sawMax |= value == 2;
        sawMin |= value == 0;
    }
    EXPECT_TRUE(sawMax && sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f) << "the float range includes both ends";
}

TEST(MathTest, MathfAngles) {
    // 10 - 350 = -340, and a full turn added gives 20: the short way round, with its sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // 3 goes up to 2 and comes back by 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}

}  // namespace
}  // namespace engine
