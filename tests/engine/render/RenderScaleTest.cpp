/*
 * Feeds RenderScale made-up frame times and checks when the scale steps down, climbs, takes a step
 * back or stays put. Frames repeats one fixed time, as if the cost did not depend on the pixels,
 * while FramesByPixels lets the time shrink with the scale so that a step down pays off. The tests
 * count in whole windows of kWindowFrames, so that a window is complete before its effect is
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

namespace engine {
namespace {

void Frames(RenderScale& scale, int count, float milliseconds) {
    for (int i = 0; i < count; ++i)
        scale.Observe(milliseconds / 1000.0f);
}

// Windows of frames whose time follows the view's pixels.
void FramesByPixels(RenderScale& scale, int windows, float fullMilliseconds) {
    // The time is worked out anew for each window from the scale then in force: 30 ms at full size
    // is 30 × 0.5 × 0.5 = 7.5 ms at a scale of 0.5.
    for (int i = 0; i < windows; ++i)
        Frames(scale, RenderScale::kWindowFrames, fullMilliseconds * scale.scale() * scale.scale());
}

TEST(RenderScaleTest,
     SlowFramesLowerTheScaleDownToTheMinimumWhileThatPaysAndFastOnesRaiseItSlowly) {
    RenderScale scale;
    EXPECT_TRUE(scale.automatic());
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kStart);
    FramesByPixels(scale, 1, 30.0f);
    EXPECT_NEAR(scale.scale(), RenderScale::kStart - RenderScale::kStep, 1e-5f);
    FramesByPixels(scale, 20, 30.0f);
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMinimum);

    // This stops one window short of the calm run a step up needs; the single window after it
    // completes the run and earns exactly one step.
    Frames(scale, (RenderScale::kCalmWindowsBeforeUp - 1) * RenderScale::kWindowFrames, 5.0f);
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMinimum) << "not before several calm windows";
    Frames(scale, RenderScale::kWindowFrames, 5.0f);
    EXPECT_NEAR(scale.scale(), RenderScale::kMinimum + RenderScale::kStep, 1e-5f);
    Frames(scale, 100 * RenderScale::kWindowFrames, 5.0f);
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMaximum);
}

TEST(RenderScaleTest, AStepDownThatDoesNotMakeFramesFasterIsTakenBackForGood) {
    RenderScale scale;
    // The stretch onto the screen costs what the fewer pixels save.
    Frames(scale, RenderScale::kWindowFrames, 25.0f);
    EXPECT_LT(scale.scale(), RenderScale::kStart);
    // The scale went down, yet this window is as slow as the last, so the step has to be undone.
    Frames(scale, RenderScale::kWindowFrames, 25.0f);
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kStart);
    Frames(scale, 50 * RenderScale::kWindowFrames, 25.0f);
    EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kStart) << "no second try";
}

TEST(RenderScaleTest, FramesInsideTheBudgetButNotWellInsideKeepTheScaleAndOneHitchIsNoTrend) {
    RenderScale scale;
    FramesByPixels(scale, 1, 30.0f);
    float lowered = scale.scale();
    // 12 ms lies between the two thresholds: neither a step down nor, after ten windows, a step up
    // may follow.
    Frames(scale, 10 * RenderScale::kWindowFrames, 12.0f);
    EXPECT_FLOAT_EQ(scale.scale(), lowered);
    for (int window = 0; window < 10; ++window) {
        Frames(scale, RenderScale::kWindowFrames - 1, 12.0f);
        Frames(scale, 1, 80.0f);
    }
    EXPECT_FLOAT_EQ(scale.scale(), lowered);
}

TEST(RenderScaleTest, AFixedScaleIsClampedAndNeverMoves) {
    RenderScale fixed(0.8f);
    EXPECT_FALSE(fixed.automatic());
    Frames(fixed, 50 * RenderScale::kWindowFrames, 40.0f);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.8f);
    // Clamping happens in the constructor, before a single frame is observed.
    EXPECT_FLOAT_EQ(RenderScale(3.0f).scale(), RenderScale::kMaximum);
    EXPECT_FLOAT_EQ(RenderScale(0.1f).scale(), RenderScale::kMinimum);
}

}  // namespace
}  // namespace engine
