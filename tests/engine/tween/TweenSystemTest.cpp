/*
 * Checks what the tween system does when the set of tweens changes while it is being stepped, and
 * when handles outlive their tweens. Callbacks create, kill, complete or replace tweens in the
 * middle of a frame, and the journal and counters show on which frame the effect was felt. The
 * last tests keep handles past the end of a tween or of its world and check that they no longer
 * reach anything.
 */
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class TweenSystemTest : public TweenFixture {};

TEST_F(TweenSystemTest, ATweenMadeInUpdateFirstStepsOnTheNextFrame) {
    // Makes its tween from inside Update, while a frame is already under way, and keeps the handle
    // so the test can read its elapsed time.
    struct Starter : Behaviour {
        Transform* target = nullptr;
        Tween made;
        void Update() override {
            if (!made.IsActive()) made = Tween::LocalMove(*target, {1, 0, 0}, 1.0f);
        }
    };
    Transform& thing = Thing();
    Starter* starter = thing.gameObject().AddComponent<Starter>();
    starter->target = &thing;
    Step(2);  // Start and the first Update come on frame 1; the tween is made there
    // Exactly one frame has been played after two steps. Had the tween also stepped on the frame
    // that made it, this would be 2/60.
    EXPECT_EQ(starter->made.Elapsed(), 1.0f / 60.0f);
}

TEST_F(TweenSystemTest, ACallbackThatKillsItsOwnTweenStopsItAtOnce) {
    Transform& thing = Thing();
    int updates = 0;
    Tween self;
    // self is declared first because the lambda captures it by reference and reads it only when
    // the tween steps.
    self = Tween::Move(thing, {1, 0, 0}, 1.0f)
               .OnUpdate([&] {
                   if (++updates == 3) self.Kill();
               })
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"));
    // The kill comes on the third update, so the remaining seven frames add no update, and
    // OnComplete stays silent.
    Step(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(journal, (Journal{"kill@3"}));
}

TEST_F(TweenSystemTest, ACallbackThatKillsALaterTweenKeepsItFromStepping) {
    Transform& a = Thing("a");
    Transform& b = Thing("b");
    Tween later;
    // This tween is made first and so steps first. It captures later while that handle is still
    // empty; the handle is filled before any frame runs.
    Tween::Move(a, {1, 0, 0}, 1.0f).OnUpdate([&] { later.Kill(); });
    later = Tween::Move(b, {1, 0, 0}, 1.0f).OnUpdate(Note("b.update")).OnKill(Note("b.kill"));
    // The kill is repeated on frames 2 and 3, but by then the handle is ended, so "b.kill" appears
    // once.
    Step(3);
    EXPECT_EQ(journal, (Journal{"b.kill@1"}));
    EXPECT_EQ(b.position(), Vector3::zero());
}

TEST_F(TweenSystemTest, TweensMadeInCallbacksStartOnTheNextFrameAndAllRun) {
    Transform& thing = Thing();
    // Sized once and never resized, because the tweens made below hold references to its elements.
    std::vector<float> values(300, 0.0f);
    Tween::Move(thing, {10, 0, 0}, 0.1f).OnComplete([&] {
        Note("first.complete")();
        Tween::Move(thing, {0, 0, 0}, 0.1f).OnStart(Note("back.start"));
        // Enough to grow the pool and the list being walked.
        for (float& value : values)
            Tween::Float(0.0f, 1.0f, 0.5f, [&value](float v) { value = v; });
    });
    // 0.1 s is six frames. The finished move no longer counts, which leaves the move back plus 300
    // float tweens, 301 in all.
    Step(6);
    EXPECT_EQ(journal, (Journal{"first.complete@6"}));
    EXPECT_EQ(Tween::ActiveCount(), 301);
    // The new tweens first step on frame 7, so their 0.5 s, 30 frames, ends exactly on frame 36.
    Step(30);
    EXPECT_EQ(journal, (Journal{"first.complete@6", "back.start@7"}));
    EXPECT_FLOAT_EQ(thing.position().x, 0.0f);
    for (float value : values)
        ASSERT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, ACallbackMayReplaceItselfOrCompleteItsTween) {
    Transform& thing = Thing();
    Tween tween;
    int firstCalls = 0, secondCalls = 0;
    tween = Tween::Move(thing, {8, 0, 0}, 1.0f)
                .OnUpdate([&] {
                    ++firstCalls;
                    tween.OnUpdate([&] {
                        if (++secondCalls == 2) tween.Complete();
                    });
                })
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
    // The first callback runs on frame 1 and puts another in its place while it is still
    // executing. The replacement runs on frames 2 and 3, and its second call completes the tween.
    Step(5);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2);  // a callback is not re-entered by the Complete it calls
    EXPECT_FLOAT_EQ(thing.position().x, 8.0f);
    EXPECT_EQ(journal, (Journal{"complete@3", "kill@3"}));
}

TEST_F(TweenSystemTest, KillAllFromACallbackEndsEveryTween) {
    Transform& thing = Thing();
    for (int i = 0; i < 5; ++i)
        Tween::Scale(thing, 3.0f, 1.0f).OnKill(Note("kill"));
    Tween::DelayedCall(0.1f, [] { Tween::KillAll(); });
    // The delayed call fires on frame 6 and ends itself along with the five scale tweens. The
    // scale is read afterwards and must hold still over five more frames.
    Step(10);
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Vector3 scale = thing.localScale();
    Step(5);
    EXPECT_EQ(thing.localScale(), scale);
}

TEST_F(TweenSystemTest, AnEndedHandleNeverReachesTheTweenThatReusesItsSlot) {
    Transform& thing = Thing();
    Tween old = Tween::Move(thing, {1, 0, 0}, 1.0f);
    old.Kill();
    Step();  // the slot returns to the pool
    // May be given the slot that old has just left, so calls through old must be told apart from
    // calls meant for this tween.
    Tween fresh = Tween::Move(thing, {2, 0, 0}, 1.0f);
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true);  // a null handle is as inert as an ended one
}

// Outside the fixture: a handle kept past its world, and into the next one.
TEST(TweenHandleTest, AHandleFromAnEndedWorldStaysInert) {
    Tween old;
    {
        World first;
        GameObject* object = GameObject::Create("a");
        old = Tween::Move(object->transform(), {1, 0, 0}, 1.0f);
    }
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    World second;
    GameObject* object = GameObject::Create("b");
    Tween fresh = Tween::Move(object->transform(), {1, 0, 0}, 1.0f);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace engine::testing
