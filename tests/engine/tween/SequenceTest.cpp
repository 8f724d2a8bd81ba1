/*
 * Builds sequences from tweens, intervals and callbacks, steps frames and checks where each item
 * landed on the timeline. Callbacks write their name and frame into the journal shared through the
 * fixture, so one comparison proves both order and timing. Positions and scales sampled between
 * steps show which item was playing and from which start value. Building must come before the
 * first step, since a running or nested timeline refuses changes.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public TweenFixture {
public:
    // With linear easing a sampled position is a plain fraction of the move, so expected values
    // follow directly from the frame count.
    void SetUp() override { Tween::setDefaultEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksPlaceItemsOnTheTimeline) {
    Transform& a = Thing("a");
    Transform& b = Thing("b");
    Transform& c = Thing("c");
    Sequence sequence =
        Sequence::Create()
            .Append(Tween::LocalMove(a, {10, 0, 0}, 1.0f)
                        .OnStart(Note("a.start"))
                        .OnComplete(Note("a.complete")))
            .AppendCallback(Note("after.a"))
            .Append(Tween::LocalMove(b, {10, 0, 0}, 1.0f)
                        .OnStart(Note("b.start"))
                        .OnComplete(Note("b.complete")))
            .Join(
                Tween::Scale(c, 2.0f, 0.5f).OnStart(Note("c.start")).OnComplete(Note("c.complete")))
            .AppendInterval(0.5f)
            .AppendCallback(Note("after.interval"))
            .InsertCallback(0.5f, Note("inserted"))
            .OnComplete(Note("sequence.complete"));
    // Move a fills 0 to 1 s and b 1 to 2 s. Join starts c with b, at 1 s, without lengthening the
    // timeline, and the interval runs from 2 to 2.5 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(90);
    EXPECT_FLOAT_EQ(a.localPosition().x, 10.0f);
    EXPECT_NEAR(b.localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(c.localScale(), Vector3(2, 2, 2));
    Step(60);
    EXPECT_EQ(journal, (Journal{"a.start@1", "inserted@30", "a.complete@60", "after.a@60",
                                "b.start@60", "c.start@60", "c.complete@90", "b.complete@120",
                                "after.interval@150", "sequence.complete@150"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, PrependMovesTheRestLaterAndTweensReadStartValuesWhenReached) {
    Transform& a = Thing("a");
    Transform& b = Thing("b");
    Sequence::Create()
        .Append(Tween::LocalMove(a, {10, 0, 0}, 1.0f))
        .Append(Tween::LocalMove(a, {20, 0, 0}, 1.0f))
        .Prepend(Tween::Scale(b, 2.0f, 0.5f));
    // 45 frames are 0.75 s. The prepended scale takes the first 0.5 s, so the first move is only
    // 0.25 s in, at 2.5.
    Step(45);
    EXPECT_EQ(b.localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(a.localPosition().x, 2.5f, 1e-3f);
    Step(60);
    EXPECT_NEAR(a.localPosition().x, 12.5f, 1e-3f);  // the second move starts from 10
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    Transform& a = Thing();
    Sequence::Create()
        .Append(Tween::LocalMove(a, {10, 0, 0}, 1.0f))
        .InsertCallback(0.0f, Note("zero"))
        .SetLoops(2);
    // 75 frames are 1.25 s, a quarter into the second loop, which starts again from 0. The
    // callback at time zero runs on the first frame and again when the timeline wraps at frame 60,
    // but not at the end.
    Step(75);
    EXPECT_NEAR(a.localPosition().x, 2.5f, 1e-3f);
    Step(45);
    EXPECT_FLOAT_EQ(a.localPosition().x, 10.0f);
    EXPECT_EQ(journal, (Journal{"zero@1", "zero@60"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwardsAndPassCallbacksAgain) {
    Transform& a = Thing();
    Sequence::Create()
        .Append(Tween::LocalMove(a, {10, 0, 0}, 1.0f))
        .InsertCallback(0.0f, Note("zero"))
        .InsertCallback(0.5f, Note("half"))
        .InsertCallback(1.0f, Note("end"))
        .SetLoops(2, LoopType::Yoyo);
    // A quarter into the backward loop the move has come back from 10 to 7.5. Going backwards,
    // "half" is met at frame 90 and "zero" at frame 120.
    Step(75);
    EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-3f);
    Step(45);
    EXPECT_NEAR(a.localPosition().x, 0.0f, 1e-4f);
    // The turning point is passed once, not twice.
    EXPECT_EQ(journal, (Journal{"zero@1", "half@30", "end@60", "half@90", "zero@120"}));
}

TEST_F(SequenceTest, StateAndKillReachTheNestedTweensButNotTheirCompletion) {
    Transform& a = Thing();
    Tween nested = Tween::LocalMove(a, {10, 0, 0}, 1.0f).OnComplete(Note("nested.complete"));
    Sequence sequence =
        Sequence::Create().Append(nested).OnComplete(Note("complete")).OnKill(Note("kill"));
    EXPECT_EQ(sequence.state(), TweenState::Waiting);
    Step(6);
    EXPECT_EQ(sequence.state(), TweenState::Playing);
    sequence.Pause();
    EXPECT_EQ(sequence.state(), TweenState::Paused);
    // Six frames of play bring x to 1. The six paused frames add nothing, yet the frame count goes
    // on, hence the kill at 12.
    Step(6);
    EXPECT_NEAR(a.localPosition().x, 1.0f, 1e-3f);
    sequence.Kill();
    Step(60);
    EXPECT_NEAR(a.localPosition().x, 1.0f, 1e-3f);
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(sequence.state(), TweenState::Inactive);
    EXPECT_EQ(journal, (Journal{"kill@12"}));
}

TEST_F(SequenceTest, ATimelineIsFixedOnceItRunsOrIsNested) {
    Transform& a = Thing();
    Tween running = Tween::Scale(a, 2.0f, 1.0f);
    Tween nested = Tween::LocalMove(a, {1, 0, 0}, 1.0f);
    Sequence inner = Sequence::Create().Append(nested);
    Sequence outer = Sequence::Create().Append(inner);
    Step();
    Sequence late = Sequence::Create().Append(running);  // started already
    outer.Append(Tween::LocalMove(a, {2, 0, 0}, 1.0f));  // running
    inner.AppendInterval(3.0f);                          // nested
    nested.SetLoops(4);                                  // its place is fixed
    Sequence::Create().Append(nested);                   // in a sequence already
    int errors = 0;
    // Each of the five refused calls logs one error and leaves its timeline as it was, which the
    // durations below confirm: outer keeps 1 s and late stays empty.
    for (const LogLine& line : log().lines)
        errors += line.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 5);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(nested.Duration(), 1.0f);
}

TEST_F(SequenceTest, ACallbackThatKillsTheSequenceStopsTheTimeline) {
    Sequence sequence;
    // The callback captures the handle by reference, so the variable has to exist before the chain
    // is built; by frame 30 it holds the finished sequence. The kill also holds back the callback
    // placed second at the same 0.5 s.
    sequence = Sequence::Create()
                   .InsertCallback(0.5f, [&] { sequence.Kill(); })
                   .InsertCallback(0.5f, Note("same.time"))
                   .AppendCallback(Note("end"))
                   .AppendInterval(1.0f)
                   .OnKill(Note("kill"));
    Step(120);
    EXPECT_EQ(journal, (Journal{"kill@30"}));
}

TEST_F(SequenceTest, NestedSequencesPlayAndADestroyedTargetLeavesTheRestRunning) {
    Transform& a = Thing("a");
    GameObject* victim = Make("victim");
    Sequence inner = Sequence::Create().Append(Tween::LocalMove(a, {10, 0, 0}, 1.0f));
    Sequence::Create()
        .Append(inner)
        .Join(Tween::LocalMove(victim->transform(), {10, 0, 0}, 2.0f).OnKill(Note("victim.kill")))
        .Append(Tween::LocalMove(a, {0, 0, 0}, 1.0f))
        .OnComplete(Note("complete"));
    Step(30);
    EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-3f);
    Destroy(victim);
    // Frame 150 is 2.5 s. The last move still begins at 2 s, the end of the destroyed victim's 2 s
    // tween, so it is halfway from 10 back to 0. The victim's OnKill writes nothing.
    Step(120);
    EXPECT_NEAR(a.localPosition().x, 5.0f, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.0f);
    EXPECT_EQ(journal, (Journal{"complete@180"}));
}

}  // namespace
}  // namespace engine::testing
