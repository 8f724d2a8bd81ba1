/*
 * Checks the session timer, which reports milestones by minutes played, both as analytics events
 * and through one event object per milestone. The fixture listens to all the milestones and
 * collects their names in reached, while Sent reads what went to analytics, so the two can be
 * compared. The times follow from a first milestone at 61.5 seconds and one minute for each
 * further one, measured on the unscaled clock.
 */
#include <gtest/gtest.h>

#include "services/analytics/KorvuSessionAnalyticsManager.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analytics_testing {
namespace {

class SessionMilestonesTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The name is copied into each listener, so it does not depend on the loop variable after
        // SetUp returns.
        for (const auto& milestone : KorvuSessionAnalyticsManager::Milestones())
            milestone.reached->Add(
                [this, name = std::string(milestone.eventName)] { reached.push_back(name); });
    }
    // The listeners hold this fixture's address. Left in place, they would write into a destroyed
    // object when a later test reaches a milestone.
    void TearDown() override {
        for (const auto& milestone : KorvuSessionAnalyticsManager::Milestones())
            milestone.reached->Clear();
        AnalyticsFixture::TearDown();
    }
    // Takes the start time after one step, on the unscaled clock that the milestones are measured
    // against.
    KorvuSessionAnalyticsManager* MakeSession() {
        session = Make("Session")->AddComponent<KorvuSessionAnalyticsManager>();
        Step();
        startedAt = engine::Time::CurrentClock().unscaledTime;
        return session;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& message : log().Messages()) {
            // Filters on the longer prefix but cuts only 15 characters, so "Session_" stays in the
            // name and matches the milestone's eventName.
            if (message.rfind("Korvu_Firebase_Session_", 0) == 0)
                sent.push_back(message.substr(15));
        }
        return sent;
    }

    KorvuSessionAnalyticsManager* session = nullptr;
    double startedAt = 0.0;
    std::vector<std::string> reached;
};

TEST_F(SessionMilestonesTest, TheFirstMilestoneComesAt61AndAHalfSecondsOfRealTime) {
    MakeManager();
    MakeSession();
    // With game time frozen, only a timer on real time can still reach the milestone.
    engine::Time::setTimeScale(0.0f);
    const float gameTime = engine::Time::time();
    // Stops at 61.4 seconds, just short of the milestone, to show that it does not come early.
    Advance(61.5f - 0.1f);
    EXPECT_TRUE(Sent().empty());
    RunUntil([this] { return !Sent().empty(); }, 1.0f);
    EXPECT_NEAR(engine::Time::CurrentClock().unscaledTime - startedAt, 61.5, 1.0 / 60.0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"Session_1_Minutes"});
    EXPECT_EQ(session->currentMinutes, 1);
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still all along";
}

TEST_F(SessionMilestonesTest, AFullSessionSendsEveryMilestoneInOrderThenStops) {
    MakeManager();
    MakeSession();
    // Minute 50 falls at 1.5 + 50 * 60 = 3001.5 seconds, so this ends just after it. The two
    // further minutes below must add nothing to the 14 events.
    Advance(3001.6f);
    std::vector<std::string> expected;
    for (const auto& milestone : KorvuSessionAnalyticsManager::Milestones())
        expected.push_back(milestone.eventName);
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(session->currentMinutes, 50);
    Advance(120.0f);
    EXPECT_EQ(Sent().size(), 14u);
}

TEST_F(SessionMilestonesTest, ASwitchedOffMilestoneDoesNothing) {
    MakeManager();
    MakeSession();
    session->for2minutes = false;
    // Minute 2 falls at 121.5 seconds and is skipped, so currentMinutes stays at 1. Another 60
    // seconds passes 181.5, and minute 3 arrives at its usual time.
    Advance(125.0f);
    EXPECT_EQ(Sent(), std::vector<std::string>{"Session_1_Minutes"});
    EXPECT_EQ(reached, std::vector<std::string>{"Session_1_Minutes"});
    EXPECT_EQ(session->currentMinutes, 1);
    Advance(60.0f);
    EXPECT_EQ(session->currentMinutes, 3);
}

TEST_F(SessionMilestonesTest, WithoutAnalyticsTheMilestonesStillAdvance) {
    sdk::SdkControls::Set("analytics.available", "0");
    MakeManager();
    MakeSession();
    Advance(185.0f);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(reached, (std::vector<std::string>{"Session_1_Minutes", "Session_2_Minutes",
                                                 "Session_3_Minutes"}));
    EXPECT_EQ(session->currentMinutes, 3);
}

TEST_F(SessionMilestonesTest, AManagerThatComesLaterThanHalfASecondIsTooLate) {
    MakeSession();
    // By now the session has looked for a manager and given up. It does not try again, so 125 more
    // seconds bring no milestone.
    Advance(1.0f);
    MakeManager();
    Advance(125.0f);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(session->currentMinutes, 0);
}

TEST_F(SessionMilestonesTest, TheCountEndsWithItsObject) {
    MakeManager();
    MakeSession();
    Advance(30.0f);
    session->gameObject().SetActive(false);
    // The total is now 90 seconds, past the 61.5 at which the first milestone would have come.
    Advance(60.0f);
    EXPECT_TRUE(reached.empty());
}

}  // namespace
}  // namespace analytics_testing
