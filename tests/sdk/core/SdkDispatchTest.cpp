/*
 * Checks when posted answers run: at the start of a later frame, before that frame's updates,
 * ordered by due time and not by posting order. The tests post callbacks that write to locals,
 * then step the engine by hand and look at what has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/SdkDispatch.h"
#include "tests/support/EngineTest.h"

namespace sdk {
namespace {

class SdkDispatchTest : public engine::testing::EngineTest {};

TEST_F(SdkDispatchTest, AnswersComeAtAFrameStartInOrderOfDueTime) {
    std::vector<std::string> answers;
    SdkDispatch::Post(0.2f, [&] { answers.push_back("late"); });
    SdkDispatch::Post(0.0f, [&] { answers.push_back("now"); });
    SdkDispatch::Post(0.05f, [&] { answers.push_back("soon"); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // A single frame is shorter than 0.05 s, so only the answer without delay is due.
    Step();
    EXPECT_EQ(answers, std::vector<std::string>{"now"});
    Advance(0.25f);
    EXPECT_EQ(answers, (std::vector<std::string>{"now", "soon", "late"}));
    EXPECT_EQ(SdkDispatch::PendingCount(), 0);
}

TEST_F(SdkDispatchTest, AnAnswerPostedByAnAnswerWaitsForTheNextFrame) {
    int frameOfSecond = 0;
    SdkDispatch::Post(0.0f, [&] {
        SdkDispatch::Post(0.0f, [&] { frameOfSecond = engine::Time::frameCount(); });
    });
    Step();
    EXPECT_EQ(frameOfSecond, 0);
    Step();
    // The first step is frame 1 and runs the outer answer; had the inner one run in the same pass,
    // this would read 1.
    EXPECT_EQ(frameOfSecond, 2);
}

TEST_F(SdkDispatchTest, AnswersArriveBeforeTheFramesUpdates) {
    struct Watcher : engine::Behaviour {
        bool* answered = nullptr;
        bool sawAnswerInUpdate = false;
        void Update() override { sawAnswerInUpdate = *answered; }
    };
    bool answered = false;
    auto* watcher = Make("watcher")->AddComponent<Watcher>();
    watcher->answered = &answered;
    // Runs an update with the answer still absent. The pointer has to be set before it, since
    // Update dereferences it.
    Step();
    SdkDispatch::Post(0.0f, [&] { answered = true; });
    Step();
    EXPECT_TRUE(watcher->sawAnswerInUpdate);
}

}  // namespace
}  // namespace sdk
