/*
 * Drives the connection watch with a scripted network status and observes it through the alert on
 * screen, the log and the number of questions it asks the platform. One running chain asks once a
 * frame, so the query count tells how many chains are alive. Tests set the status, step two frames
 * to get the watch going, and only then count or change anything.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/ui/Alert.h"
#include "services/net/InternetAvailabilityTestScript.h"
#include "services/net/InternetCheck.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::NetworkReachability;

class InternetCheckTest : public engine::testing::EngineTest {
protected:
    InternetCheckTest()
        : network(engine::Platform::Install(std::make_unique<engine::ScriptedReachability>())) {}
    ~InternetCheckTest() override { engine::Platform::Reset(); }

    // Questions asked of the platform during `frames` frames.
    int QueriesDuring(int frames) {
        // Drops the questions asked during start-up, so the result covers these frames only.
        network.ResetQueries();
        Step(frames);
        return network.queries();
    }
    static bool AlertIsUp() {
        engine::AlertDialog* alert = engine::Alert::Current();
        return alert != nullptr && alert->title == "No Internet Connection" &&
               alert->message == "Check Your Internet Connection And Try Again.";
    }

    // The platform owns this object; the reference is good only until the destructor resets the
    // platform.
    engine::ScriptedReachability& network;
};

TEST_F(InternetCheckTest, StartingOfflineShowsTheAlertAndClosingItWhileOfflineShowsItAgain) {
    network.setStatus(NetworkReachability::NotReachable);
    auto* watch = Make("Watch")->AddComponent<InternetCheck>();
    Step(2);
    ASSERT_TRUE(AlertIsUp());
    EXPECT_EQ(log().Count("No internet connection"), 1);
    EXPECT_EQ(QueriesDuring(30), 0) << "the watch waits while the alert is open";

    // Holding a share keeps the first dialog alive once the watch replaces it, so it can still be
    // compared and its handlers counted.
    std::shared_ptr<engine::AlertDialog> first = watch->alert;
    first->Close();
    EXPECT_TRUE(AlertIsUp()) << "shown again at once";
    EXPECT_NE(watch->alert, first);
    EXPECT_EQ(first->onClosed.Count(), 0) << "the close handler removed itself";
    EXPECT_EQ(log().Count("No internet connection"), 2);
}

TEST_F(InternetCheckTest, LosingTheConnectionShowsTheAlertWithinOneFrame) {
    Make("Watch")->AddComponent<InternetCheck>();
    Step(2);
    EXPECT_EQ(QueriesDuring(60), 60) << "one question a frame";
    EXPECT_EQ(engine::Alert::Current(), nullptr);
    network.setStatus(NetworkReachability::NotReachable);
    Step();
    EXPECT_TRUE(AlertIsUp());
}

TEST_F(InternetCheckTest, ClosingTheAlertOnceBackOnlineResumesTheWatch) {
    network.setStatus(NetworkReachability::NotReachable);
    auto* watch = Make("Watch")->AddComponent<InternetCheck>();
    Step(2);
    ASSERT_TRUE(AlertIsUp());
    // The status must change before Close, because the close handler reacts at once and would show
    // the alert again while offline.
    network.setStatus(NetworkReachability::ReachableViaCarrierDataNetwork);
    watch->alert->Close();
    EXPECT_EQ(engine::Alert::Current(), nullptr);
    Step();
    EXPECT_EQ(QueriesDuring(30), 30);
    EXPECT_EQ(log().Count("No internet connection"), 1);
}

TEST_F(InternetCheckTest, TheRetryButtonWhileOnlineAddsASecondChain) {
    auto* watch = Make("Watch")->AddComponent<InternetCheck>();
    Step(2);
    watch->Retry_Btn_Clicked();
    Step();
    // Two chains over 30 frames ask 60 questions; a single one would ask 30.
    EXPECT_EQ(QueriesDuring(30), 60);
}

TEST_F(InternetCheckTest, TheChainEndsWithItsObject) {
    auto* watch = Make("Watch")->AddComponent<InternetCheck>();
    Step(2);
    engine::World::Current().Destroy(&watch->gameObject(), 0.0f);
    // One frame lets the destruction take effect before the counting starts.
    Step();
    EXPECT_EQ(QueriesDuring(30), 0);
}

TEST_F(InternetCheckTest, TheTestScriptRegistersAndWatchesTheSame) {
    network.setStatus(NetworkReachability::NotReachable);
    auto* script = Make("Watch")->AddComponent<InternetAvailabilityTestScript>();
    // No frame has run yet, so the registration has to happen within AddComponent.
    EXPECT_EQ(InternetAvailabilityTestScript::instance(), script);
    EXPECT_FALSE(script->hasInternet);
    Step(2);
    EXPECT_TRUE(AlertIsUp());
}

}  // namespace
