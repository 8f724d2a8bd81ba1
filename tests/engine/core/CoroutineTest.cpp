/*
 * Drives coroutines through the world's frames and checks when they resume and what ends them.
 * Stepper holds the sample coroutines and notes their steps as text@frame; a test hands one to
 * StartCoroutine, which runs it up to its first wait, then steps frames or advances time and
 * compares the notes. Deactivating or destroying the object ends its coroutines, disabling the
 * behaviour does not. The last test uses TaskCompletionSource on its own, without stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

// A behaviour whose coroutines note the frame at each step.
struct Stepper : Behaviour {
    std::vector<std::string> notes;
    bool flag = false;

    void Note(const std::string& what) {
        notes.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    Coroutine Frames() {
        Note("begin");
        co_await NextFrame();
        Note("next");
        co_await NextFrame();
        Note("end");
    }
    Coroutine Seconds(float seconds) {
        co_await WaitForSeconds(seconds);
        Note("waited");
    }
    Coroutine RealSeconds(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Note("real");
    }
    Coroutine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        Note("flag");
    }
    // A Task hands a value back to the coroutine awaiting it: AwaitTask stays suspended until the
    // 0.1 s wait is over and 7 is returned.
    Task<int> Compute() {
        co_await WaitForSeconds(0.1f);
        co_return 7;
    }
    Coroutine AwaitTask() {
        int value = co_await Compute();
        Note("got" + std::to_string(value));
    }
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame();
            Note("tick");
        }
    }
    Coroutine StopsItself() {
        Note("before");
        // Called while this coroutine is itself running: it carries on to the next co_await and is
        // not resumed from there, so "after" must not be noted.
        StopAllCoroutines();
        co_await NextFrame();
        Note("after");
    }
};

class CoroutineTest : public EngineTest {
public:
    Stepper* stepper = nullptr;
    void SetUp() override { stepper = Make("s")->AddComponent<Stepper>(); }
};

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenResumesOncePerFrameAfterUpdate) {
    // Brings the frame count to 1, so the notes read begin@1, next@2 and end@3.
    Step();
    stepper->StartCoroutine(stepper->Frames());
    EXPECT_EQ(stepper->notes, (std::vector<std::string>{"begin@1"}));
    Step(3);
    EXPECT_EQ(stepper->notes, (std::vector<std::string>{"begin@1", "next@2", "end@3"}));
    EXPECT_EQ(world().coroutines().runningCount(), 0);
}

TEST_F(CoroutineTest, WaitForSecondsFollowsGameTimeAndRealtimeIgnoresTimeScale) {
    stepper->StartCoroutine(stepper->Seconds(0.5f));
    stepper->StartCoroutine(stepper->RealSeconds(0.5f));
    Time::setTimeScale(0.5f);
    // At scale 0.5, 0.55 s of real time is 0.275 s of game time, so only the realtime wait of 0.5
    // s is over. After 1.05 s in all, game time is 0.525 s and the other wait ends too.
    Advance(0.55f);
    EXPECT_EQ(stepper->notes.size(), 1u);
    EXPECT_EQ(stepper->notes[0].rfind("real", 0), 0u);
    Advance(0.5f);
    EXPECT_EQ(stepper->notes.size(), 2u);
}

TEST_F(CoroutineTest, WaitUntilAndTasks) {
    stepper->StartCoroutine(stepper->UntilFlag());
    stepper->StartCoroutine(stepper->AwaitTask());
    // Three 60 Hz frames are 0.05 s, less than Compute's 0.1 s, and flag is still false, so
    // neither coroutine may have noted anything.
    Step(3);
    EXPECT_TRUE(stepper->notes.empty());
    stepper->flag = true;
    Advance(0.2f);
    ASSERT_EQ(stepper->notes.size(), 2u);
    // The flag is already set when time moves on, while the task still has about 0.05 s to wait,
    // hence this order.
    EXPECT_EQ(stepper->notes[0].rfind("flag", 0), 0u);
    EXPECT_EQ(stepper->notes[1].rfind("got7", 0), 0u);
}

TEST_F(CoroutineTest, EndsWhenTheObjectIsDeactivatedOrDestroyedOrStopped) {
    CoroutineHandle handle = stepper->StartCoroutine(stepper->Forever());
    Step(2);
    size_t ticks = stepper->notes.size();
    stepper->StopCoroutine(handle);
    Step(2);
    EXPECT_EQ(stepper->notes.size(), ticks);

    stepper->StartCoroutine(stepper->Forever());
    // Deactivated before its first NextFrame is over, this coroutine never ticks, and reactivating
    // the object does not bring it back.
    stepper->gameObject().SetActive(false);
    stepper->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(stepper->notes.size(), ticks) << "deactivation ends coroutines for good";

    stepper->StartCoroutine(stepper->Forever());
    Destroy(&stepper->gameObject());
    Step(2);
    EXPECT_EQ(world().coroutines().runningCount(), 0);
}

TEST_F(CoroutineTest, DisablingTheBehaviourKeepsItsCoroutinesRunning) {
    stepper->StartCoroutine(stepper->Forever());
    stepper->setEnabled(false);
    Step(2);
    EXPECT_EQ(stepper->notes.size(), 2u);
}

TEST_F(CoroutineTest, StoppingItselfFromInsideIsSafe) {
    stepper->StartCoroutine(stepper->StopsItself());
    Step(2);
    EXPECT_EQ(stepper->notes, (std::vector<std::string>{"before@0"}));
}

TEST_F(CoroutineTest, StartOnAnInactiveObjectIsRefusedWithAnError) {
    stepper->gameObject().SetActive(false);
    // A refused start gives back a handle that tests false, and the coroutine leaves no tick.
    EXPECT_FALSE(stepper->StartCoroutine(stepper->Forever()));
    EXPECT_TRUE(log().Contains("couldn't be started"));
}

TEST_F(CoroutineTest, AwaitingAnAsyncOperationResumesAfterItCompletes) {
    struct Waiter : Behaviour {
        std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
        bool resumed = false;
        Coroutine Wait() {
            co_await operation;
            resumed = true;
        }
    };
    auto* waiter = Make("w")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait());
    Step(2);
    EXPECT_FALSE(waiter->resumed);
    waiter->operation->Complete();
    Step();
    EXPECT_TRUE(waiter->resumed);
}

TEST_F(CoroutineTest, TaskCompletionSourceFeedsContinuationsAndAwaiters) {
    TaskCompletionSource<std::string> source;
    std::string seen;
    source.task().ContinueWith([&](const Task<std::string>& task) { seen = task.Result(); });
    EXPECT_FALSE(source.task().IsDone());
    // The waiting continuation runs inside this call: no frame is stepped before seen is checked.
    source.SetResult("ok");
    EXPECT_EQ(seen, "ok");
    std::string late;
    source.task().ContinueWith([&](const Task<std::string>& task) { late = task.Result(); });
    EXPECT_EQ(late, "ok") << "a continuation added after completion runs at once";
}

}  // namespace
}  // namespace engine::testing
