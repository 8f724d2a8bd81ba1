/*
 * Checks single tweens through their whole life: easing, delay, loops, time scale, pausing,
 * killing, links to objects and the value types they can drive. A test creates a tween on an
 * object or on a getter and setter pair, steps a known number of frames and compares the value
 * with the one worked out from the elapsed time. Journal entries carry the frame number, so they
 * also fix when a callback ran. Settings such as ease, delay and loops are chained on before the
 * first step.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveFollowsTheDefaultOutQuadAndEndsAtTheTarget) {
    Transform& thing = Thing();
    Tween move = Tween::Move(thing, {10, 0, 0}, 1.0f);
    // Out-quad at half time gives 1 - (1 - 0.5)² = 0.75, so 7.5 of the 10 units are covered; a
    // linear move would be at 5.
    Step(30);
    EXPECT_NEAR(thing.position().x, 7.5f, 1e-3f);
    EXPECT_TRUE(move.IsActive());
    Step(30);
    EXPECT_FLOAT_EQ(thing.position().x, 10.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DefaultEaseIsSettableAndAppliesToNewTweens) {
    // Set before the tween is made. Half time then gives 5 instead of the 7.5 of out-quad.
    Tween::setDefaultEase(Ease::Linear);
    Transform& thing = Thing();
    Tween::Move(thing, {10, 0, 0}, 1.0f);
    Step(30);
    EXPECT_NEAR(thing.position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, CallbacksRunInOrderOverTheTweensLife) {
    Transform& thing = Thing();
    int updates = 0;
    Tween::LocalMove(thing, {1, 0, 0}, 0.05f)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // 0.05 s is three frames. OnUpdate runs on the last of them too, hence three updates, and the
    // step, complete and kill callbacks follow one another within frame 3.
    Step(5);
    EXPECT_EQ(journal, (Journal{"start@1", "step@3", "complete@3", "kill@3"}));
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    Tween::setDefaultEase(Ease::Linear);
    Transform& thing = Thing();
    Tween::Move(thing, {10, 0, 0}, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    Step(20);
    thing.setPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Step(10);
    EXPECT_EQ(journal, (Journal{"start@30"}));
    // Half of the move has played since the delay ended at frame 30: 4 + 0.5 * (10 - 4) = 7.
    // Reading the start value at creation would give 5.
    Step(30);
    EXPECT_NEAR(thing.position().x, 7.0f, 1e-3f);
}

// Expected x for a linear one-second move from 0 to 10 that plays twice, by loop type.
struct LoopCase {
    LoopType type;
    float quarter;     // at 0.25 s
    float secondLoop;  // at 1.25 s
    float end;         // after both loops
};

TEST_F(TweenTest, LoopsRestartYoyoOrContinue) {
    // In the second loop Restart begins again at 0, Yoyo runs back from 10, and Incremental goes
    // on from 10. A quarter in, that gives 2.5, 7.5 and 12.5.
    for (LoopCase c : {LoopCase{LoopType::Restart, 2.5f, 2.5f, 10.0f},
                       LoopCase{LoopType::Yoyo, 2.5f, 7.5f, 0.0f},
                       LoopCase{LoopType::Incremental, 2.5f, 12.5f, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform& thing = Thing();
        int steps = 0;
        Tween loop = Tween::LocalMove(thing, {10, 0, 0}, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, c.type)
                         .OnStepComplete([&] { ++steps; });
        Step(15);
        EXPECT_NEAR(thing.localPosition().x, c.quarter, 1e-3f);
        Step(60);
        EXPECT_NEAR(thing.localPosition().x, c.secondLoop, 1e-3f);
        EXPECT_EQ(loop.CompletedLoops(), 1);
        // Goes to 2.25 s, past the end at 2 s, so the end value has to hold after the tween is
        // over. The step callback has counted the last loop as well.
        Step(60);
        EXPECT_NEAR(thing.localPosition().x, c.end, 1e-3f);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(loop.IsActive());
    }
}

TEST_F(TweenTest, InfiniteYoyoKeepsGoing) {
    Transform& thing = Thing();
    Tween loop = Tween::LocalMove(thing, {10, 0, 0}, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
    // Eleven full loops and a quarter. Loops count from 0, so the odd ones run from 10 to 0, and a
    // quarter in leaves 7.5.
    Step(60 * 11 + 15);  // loop 11 plays backwards
    EXPECT_TRUE(loop.IsActive());
    EXPECT_NEAR(thing.localPosition().x, 7.5f, 1e-2f);
    EXPECT_EQ(loop.CompletedLoops(), 11);
    EXPECT_TRUE(std::isinf(loop.Duration()));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& thing = Thing();
    thing.setPosition({1, 2, 3});
    Tween::Move(thing, {0, 10, 0}, 0.5f).SetRelative();
    // Covers the full 0.5 s. The offset (0, 10, 0) is added to the start (1, 2, 3), so x and z
    // keep their values.
    Step(30);
    EXPECT_TRUE(Vector3::Approximately(thing.position(), {1, 12, 3}));
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnlessSetToRealTime) {
    Transform& scaled = Thing("scaled");
    Transform& real = Thing("real");
    Tween::Scale(scaled, 2.0f, 0.5f);
    Tween::Scale(real, 2.0f, 0.5f).SetUpdate(true);
    // Changed after both tweens were made, which shows that the scale is applied as they step and
    // not fixed at creation.
    Time::setTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(scaled.localScale(), Vector3::one());
    EXPECT_EQ(real.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, DelayedCallRunsOnRealTimeByDefault) {
    Time::setTimeScale(0.0f);
    Tween::DelayedCall(1.0f, Note("real"));
    // The last argument picks the clock: false counts game time, which stands still while the time
    // scale is 0.
    Tween::DelayedCall(1.0f, Note("game"), false);
    Advance(1.0f);
    EXPECT_EQ(journal, (Journal{"real@60"}));
    // At double speed the 1 s of game time still owed passes in 0.5 s of real time, 30 frames
    // after frame 60.
    Time::setTimeScale(2.0f);
    Advance(0.5f);
    EXPECT_EQ(journal, (Journal{"real@60", "game@90"}));
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndTheHandleGoesInert) {
    Transform& thing = Thing();
    Tween move =
        Tween::Move(thing, {10, 0, 0}, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Killed halfway, the object stays at the 7.5 that out-quad had reached, and only OnKill runs.
    Step(30);
    move.Kill();
    Step(60);
    EXPECT_NEAR(thing.position().x, 7.5f, 1e-3f);
    EXPECT_EQ(journal, (Journal{"kill@30"}));
    // An ended tween's handle does nothing, whatever is called.
    move.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("late"));
    move.Complete();
    move.Restart();
    move.Kill(true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(move.state(), TweenState::Inactive);
    EXPECT_EQ(journal, (Journal{"kill@30"}));
}

TEST_F(TweenTest, KillWithCompleteAndCompleteJumpToTheEnd) {
    Transform& a = Thing("a");
    Transform& b = Thing("b");
    Tween first =
        Tween::Move(a, {10, 0, 0}, 1.0f).OnComplete(Note("a.complete")).OnKill(Note("a.kill"));
    Tween second = Tween::Move(b, {5, 0, 0}, 1.0f).SetLoops(-1).OnComplete(Note("b.complete"));
    Step(6);
    // Both calls take effect at once, with no further step: the values and callbacks are checked
    // while the frame is still 6. Kill(true) runs OnComplete before OnKill.
    first.Kill(true);
    second.Complete();  // looping forever: ends at the end of the current loop
    EXPECT_FLOAT_EQ(a.position().x, 10.0f);
    EXPECT_FLOAT_EQ(b.position().x, 5.0f);
    EXPECT_EQ(journal, (Journal{"a.complete@6", "a.kill@6", "b.complete@6"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CompleteBeforeTheStartRunsOnStartFirst) {
    Transform& thing = Thing();
    Tween move = Tween::Move(thing, {3, 0, 0}, 1.0f)
                     .SetDelay(5.0f)
                     .OnStart(Note("start"))
                     .OnComplete(Note("complete"));
    // Called on frame 0, with the 5 s delay still ahead. The tween skips the delay and jumps to
    // its end, but OnStart still comes before OnComplete.
    move.Complete();
    EXPECT_FLOAT_EQ(thing.position().x, 3.0f);
    EXPECT_EQ(journal, (Journal{"start@0", "complete@0"}));
}

TEST_F(TweenTest, PausePlayAndRestart) {
    Tween::setDefaultEase(Ease::Linear);
    Transform& thing = Thing();
    Tween move = Tween::LocalMove(thing, {10, 0, 0}, 1.0f).OnStart(Note("start"));
    Step(30);
    move.Pause();
    EXPECT_EQ(move.state(), TweenState::Paused);
    // Paused frames do not count towards Elapsed: 30 frames before the pause and 15 after it make
    // the 0.75 s checked below.
    Step(30);
    EXPECT_NEAR(thing.localPosition().x, 5.0f, 1e-3f);
    move.Play();
    Step(15);
    EXPECT_NEAR(thing.localPosition().x, 7.5f, 1e-3f);
    EXPECT_NEAR(move.Elapsed(), 0.75f, 1e-3f);
    // Puts the object back at its start value at once, without waiting for a step, and the tween
    // plays on from there.
    move.Restart();
    EXPECT_FLOAT_EQ(thing.localPosition().x, 0.0f);
    Step(15);
    EXPECT_NEAR(thing.localPosition().x, 2.5f, 1e-3f);
    EXPECT_EQ(journal, (Journal{"start@1"}));  // OnStart runs once
}

TEST_F(TweenTest, LinkKillsOrPausesWithTheObject) {
    GameObject* destroyed = Make("destroyed");
    GameObject* disabled = Make("disabled");
    GameObject* paused = Make("paused");
    GameObject* unlinked = Make("unlinked");
    Tween kill =
        Tween::DelayedCall(1.0f, Note("call")).SetLink(*destroyed).OnKill(Note("destroy.kill"));
    Tween killOnDisable = Tween::Scale(disabled->transform(), 2.0f, 1.0f)
                              .SetLink(*disabled, LinkBehaviour::KillOnDisable)
                              .OnKill(Note("disable.kill"));
    Tween pause = Tween::LocalMove(paused->transform(), {10, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLink(*paused, LinkBehaviour::PauseOnDisable);
    Tween::LocalMove(unlinked->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // All four objects are deactivated after 15 frames, a quarter of the way into the one-second
    // tweens.
    Step(15);
    for (GameObject* object : {destroyed, disabled, paused, unlinked})
        object->SetActive(false);
    // The disable link is noticed on the next step, hence "disable.kill" at 16. The paused move
    // holds its 2.5 while the unlinked one goes on to 5.
    Step(15);
    EXPECT_FALSE(killOnDisable.IsActive());
    EXPECT_TRUE(kill.IsActive());  // deactivation does not end a kill-on-destroy link
    EXPECT_NEAR(paused->transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(unlinked->transform().localPosition().x, 5.0f, 1e-3f);  // unlinked: keeps running
    Destroy(destroyed);  // takes effect at the end of the next frame
    paused->SetActive(true);
    // The object goes at the end of frame 31 and the link is seen on frame 32, long before the
    // delayed call is due at 60, so "call" is never written. The reactivated move plays its second
    // quarter, from 2.5 to 5.
    Step(15);
    EXPECT_FALSE(kill.IsActive());
    EXPECT_TRUE(pause.IsActive());
    EXPECT_NEAR(paused->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(journal, (Journal{"disable.kill@16", "destroy.kill@32"}));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* object = Make("thing");
    Tween move = Tween::Move(object->transform(), {10, 0, 0}, 1.0f)
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    Step(1);
    Destroy(object);
    Step(1);
    // OnUpdate has been writing until now. Clearing the journal leaves only what comes after the
    // object is gone, which must be nothing, from OnComplete and OnKill too.
    journal.clear();
    Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(journal.empty());
    move.Kill(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, GetterSetterTweensEndWithTheirTargetAndCanBeKilledByIt) {
    GameObject* owner = Make("owner");
    GameObject* other = Make("other");
    float fill = 0.0f;
    Color color = Color::black();
    // These tweens write to plain variables, so the object passed last is what ties their life to
    // the scene: when it is destroyed, the tween ends.
    Tween::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f, Ref<Object>(owner))
        .SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::white(), 1.0f,
              Ref<Object>(other))
        .SetEase(Ease::Linear)
        .SetId(7);
    Step(30);
    EXPECT_NEAR(fill, 0.5f, 1e-3f);
    EXPECT_NEAR(color.g, 0.5f, 1e-3f);
    Destroy(owner);
    // Returns how many tweens it ended. The colour tween stops here, halfway from black to white.
    EXPECT_EQ(Tween::KillById(7), 1);
    Step(1);  // the owner goes at the end of this frame
    // Read only after the step, since the tween may still move fill during the frame in which its
    // owner goes.
    float fillWhenDestroyed = fill;
    Step(30);
    EXPECT_FLOAT_EQ(fill, fillWhenDestroyed);
    EXPECT_NEAR(color.g, 0.5f, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform& a = Thing("a");
    Transform& b = Thing("b");
    Tween::Move(a, {1, 0, 0}, 1.0f);
    Tween::Scale(a, 2.0f, 1.0f);
    Tween keep = Tween::Move(b, {1, 0, 0}, 1.0f);
    // The count covers both the move and the scale, though they drive different properties of the
    // same transform.
    EXPECT_EQ(Tween::KillByTarget(a), 2);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenTest, VectorAndFixedStartValueTweens) {
    Vector2 anchor;
    Vector3 offset{1, 1, 1};
    float weight = 30.0f;
    Tween::To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2{4, 8}, 0.5f);
    Tween::To([&] { return offset; }, [&](Vector3 v) { offset = v; }, Vector3{3, 3, 3}, 0.5f);
    Tween::Float(0.0f, 50.0f, 0.5f, [&](float v) { weight = v; }).SetEase(Ease::Linear);
    // Half of the 0.5 s. Starting from the current 30, the weight would be 40 here and not 25. The
    // two vector tweens use the default ease and are checked only at their end.
    Step(15);
    EXPECT_NEAR(weight, 25.0f, 1e-3f);  // from the fixed 0, not the current 30
    Step(15);
    EXPECT_EQ(anchor, (Vector2{4, 8}));
    EXPECT_EQ(offset, (Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(weight, 50.0f);
}

TEST_F(TweenTest, EulerRotationTurnsBeyond360WhenAsked) {
    Transform& fast = Thing("fast");
    Transform& full = Thing("full");
    Transform& spin = Thing("spin");
    Tween::LocalRotate(fast, {0, 0, 359}, 3.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(full, {0, 0, 359}, 3.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tween::Rotate(spin, {0, 720, 0}, 4.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetRelative();
    // 1.5 s is half of the three-second turns and 0.375 of the spin, which makes 720 * 0.375 = 270
    // degrees. FastBeyond360 follows the angles as given instead of taking the shorter way round.
    Step(90);
    EXPECT_NEAR(fast.localEulerAngles().z, 359.5f, 1e-2f);  // the short way: half a degree back
    EXPECT_NEAR(full.localEulerAngles().z, 179.5f, 1e-2f);  // half of almost one turn
    EXPECT_NEAR(spin.eulerAngles().y, 270.0f, 1e-2f);       // 540 degrees in
    Step(90);
    EXPECT_NEAR(fast.localEulerAngles().z, 359.0f, 1e-2f);
    EXPECT_NEAR(full.localEulerAngles().z, 359.0f, 1e-2f);
    // Brings the total to 240 frames, the full 4 s of the spin. Two whole turns end in the
    // orientation it started from.
    Step(60);
    EXPECT_TRUE(spin.rotation() == Quaternion::identity());
}

TEST_F(TweenTest, QuaternionRotationTakesTheShortArc) {
    Transform& thing = Thing();
    Quaternion target = Quaternion::Euler(0, 90, 0);
    Tween::Rotate(thing, target, 1.0f).SetEase(Ease::Linear);
    // Halfway it must be 45 degrees from both ends. The two distances add up to the whole 90, so
    // the rotation lies on the short arc between them.
    Step(30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), thing.rotation()), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(thing.rotation(), target), 45.0f, 1e-2f);
    Step(30);
    EXPECT_TRUE(thing.rotation() == target);
}

TEST_F(TweenTest, TextRevealsCharacterByCharacterOverTheOldText) {
    std::string text = "120";
    std::vector<std::string> shown;
    Tween::Text([&] { return text; },
                [&](const std::string& value) {
                    text = value;
                    shown.push_back(value);
                },
                "1500", 1.0f)
        .SetEase(Ease::Linear);
    // Sixty frames give only five calls of the setter, for 0 to 4 new characters. New ones replace
    // the old text from the left: "1" + "20", "15" + "0", "150", then "1500". The first two and
    // the middle two look alike because the replaced characters are the same.
    Step(60);
    // Four characters over one second: a new text only when one more character shows.
    EXPECT_EQ(shown, (std::vector<std::string>{"120", "120", "150", "150", "1500"}));
    EXPECT_EQ(text, "1500");
}

}  // namespace
}  // namespace engine::testing
