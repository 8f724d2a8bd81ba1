/*
 * Follows the start of the GameAnalytics SDK and the design events that depend on it. Initialize
 * answers after a latency set by a control, raising onInitialized and turning isInitialized true;
 * design events sent earlier are dropped with a log line. The fixture counts notifications, so a
 * doubled start would show.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/SdkError.h"
#include "sdk/core/SdkControls.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"

namespace sdk {
namespace {

class GameAnalyticsTest : public engine::testing::EngineTest {
protected:
    GameAnalyticsTest() {
        SdkControls::ResetToDefaults();
        GameAnalytics::Reset();
        GameAnalytics::DeclareControls();
        GameAnalytics::onInitialized().Add([this] { ++notifications; });
    }
    int notifications = 0;
    testing::JournalFile journal;
};

TEST_F(GameAnalyticsTest, InitialisationIsNotifiedOnceAfterItsLatency) {
    SdkControls::Set("gameanalytics.latency", "0.3");
    GameAnalytics::Initialize();
    // The second call is only logged. The long wait further down leaves time for a second
    // notification, which would make the count 2.
    GameAnalytics::Initialize();
    EXPECT_TRUE(log().Contains("already initialising"));
    // 0.25 s is short of the 0.3 s latency.
    Advance(0.25f);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(GameAnalytics::isInitialized());
    Advance(1.0f);
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(GameAnalytics::isInitialized());
}

TEST_F(GameAnalyticsTest, ASilentSdkNeverReportsItsStart) {
    // With this control at 0 the start is never answered, so code waiting for the notification
    // needs a way on without it.
    SdkControls::Set("gameanalytics.answer", "0");
    GameAnalytics::Initialize();
    Advance(10.0f);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(GameAnalytics::isInitialized());
}

TEST_F(GameAnalyticsTest, DesignEventsCountOnlyOnceStarted) {
    GameAnalytics::NewDesignEvent("MainMenu");
    EXPECT_TRUE(log().Contains("GameAnalytics design event MainMenu dropped"));
    GameAnalytics::Initialize();
    RunUntil([] { return GameAnalytics::isInitialized(); }, 2.0f);
    GameAnalytics::NewDesignEvent("Play_btn_Clk");
    // The early MainMenu event is absent, so it was not kept for sending after the start.
    EXPECT_EQ(journal.Names(), (std::vector<std::string>{"gameanalytics:initialized",
                                                         "gameanalytics:Play_btn_Clk"}));
    SdkControls::Set("gameanalytics.event_error", "1");
    EXPECT_THROW(GameAnalytics::NewDesignEvent("Pause_Clk"), SdkError);
}

}  // namespace
}  // namespace sdk
