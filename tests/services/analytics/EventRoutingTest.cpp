/*
 * Checks where gameplay events, level events and ad reports end up, by reading two records the
 * fixture keeps: the log lines and the journal of service calls. A test builds a manager with
 * MakeManager, usually completes RunStartUp, sends through the static facades and compares what
 * was written. SdkControls switches make a service unavailable or failing. The parameterised part
 * repeats the same ad reports for four values of the manager's analyticsType.
 */
#include <gtest/gtest.h>

#include "sdk/ads/AdTypes.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FBAnalytics.h"
#include "services/analytics/LevelAnalytics.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analytics_testing {
namespace {

class EventRoutingTest : public AnalyticsFixture {
protected:
    // Keeps the log messages that start with Korvu_Firebase_ and cuts off those 15 characters, so
    // "Korvu_Firebase_Pause_Clk" gives "Pause_Clk". rfind with position 0 can match only at the
    // start, which makes it a prefix test.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& message : log().Messages()) {
            if (message.rfind("Korvu_Firebase_", 0) == 0) sent.push_back(message.substr(15));
        }
        return sent;
    }
    // Compares whole journal names, spelled as service, colon and event name; a partial name does
    // not match.
    bool Journaled(const std::string& name) const {
        for (const std::string& entry : journal.Names())
            if (entry == name) return true;
        return false;
    }
};

TEST_F(EventRoutingTest, AnEventBeforeTheStartUpIsDroppedAndOneAfterReachesBothServices) {
    MakeManager();
    // Sent too early: the call still logs its Korvu_ line, but neither service may receive it.
    FBAnalytics::CustomEvent("MainMenu");
    EXPECT_TRUE(log().Contains("Korvu_MainMenu"));
    ASSERT_TRUE(RunStartUp());
    FBAnalytics::CustomEvent("Play_btn_Clk");
    // Comparing the whole list also proves that the early MainMenu event was not queued and sent
    // later.
    EXPECT_EQ(Sent(), std::vector<std::string>{"Play_btn_Clk"});
    EXPECT_TRUE(log().Contains("Korvu_GA_Play_btn_Clk"));
    EXPECT_FALSE(Journaled("analytics:MainMenu"));
    EXPECT_FALSE(Journaled("gameanalytics:MainMenu"));
    EXPECT_TRUE(Journaled("analytics:Play_btn_Clk"));
    EXPECT_TRUE(Journaled("gameanalytics:Play_btn_Clk"));
}

TEST_F(EventRoutingTest, WithAnalyticsUnavailableEventsAreDroppedSilently) {
    // Set before the manager exists, so the start-up already meets it. The start-up must still
    // finish, and GameAnalytics must then receive nothing either, although only analytics is
    // switched off.
    sdk::SdkControls::Set("analytics.available", "0");
    MakeManager();
    ASSERT_TRUE(RunStartUp());
    FBAnalytics::CustomEvent("Pause_Clk");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(log().Contains("Korvu_GA_Pause_Clk"));
    EXPECT_FALSE(Journaled("gameanalytics:Pause_Clk"));
}

TEST_F(EventRoutingTest, AFailingServiceDoesNotStopTheOther) {
    MakeManager();
    ASSERT_TRUE(RunStartUp());
    // Switched after the start-up, so only the sending of events fails. Each service fails in turn
    // while the other is checked, which covers both orders of calling them.
    sdk::SdkControls::Set("analytics.event_error", "1");
    FBAnalytics::CustomEvent("Pause_Clk");
    EXPECT_TRUE(Journaled("gameanalytics:Pause_Clk"));
    sdk::SdkControls::Set("analytics.event_error", "0");
    sdk::SdkControls::Set("gameanalytics.event_error", "1");
    FBAnalytics::CustomEvent("MainMenu");
    EXPECT_TRUE(Journaled("analytics:MainMenu"));
    // Counts the error lines of the whole test: one for each of the two failing sends, and none
    // from the start-up.
    int errors = 0;
    for (const engine::LogLine& line : log().lines)
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 2);
}

TEST_F(EventRoutingTest, WithoutAManagerNothingIsSent) {
    FBAnalytics::CustomEvent("MainMenu");
    EXPECT_TRUE(log().Contains(
        "KorvuAnalysisManager instance is null. Make sure the instance is initialized before "
        "accessing it."));
    // Without a manager the call ends before its own Korvu_ line, unlike an event sent before the
    // start-up.
    EXPECT_FALSE(log().Contains("Korvu_MainMenu"));
}

TEST_F(EventRoutingTest, LevelEventsStopAtTheirCaps) {
    MakeManager();
    ASSERT_TRUE(RunStartUp());
    // Level events stop after 50. A completed level divisible by three adds a VIP event numbered
    // level / 3, so 48 adds 16 while 7 and 50 add none. A skip reports only the VIP form: 9 gives
    // 3, 10 gives nothing, and 51 is over the cap. Visitors stop after 30. The spellings SKip and
    // ReJected are part of the event names and must match exactly.
    struct Case {
        std::function<void()> send;
        std::vector<std::string> expected;
    } cases[] = {
        {[] { LevelAnalytics::LevelCompleted(6); }, {"Level_6_Completed", "VIP_Level_2_Completed"}},
        {[] { LevelAnalytics::LevelCompleted(7); }, {"Level_7_Completed"}},
        {[] { LevelAnalytics::LevelCompleted(48); },
         {"Level_48_Completed", "VIP_Level_16_Completed"}},
        {[] { LevelAnalytics::LevelCompleted(50); }, {"Level_50_Completed"}},
        {[] { LevelAnalytics::LevelCompleted(51); }, {}},
        {[] { LevelAnalytics::VipLevelSkipped(9); }, {"VIP_Level_3_SKip"}},
        {[] { LevelAnalytics::VipLevelSkipped(10); }, {}},
        {[] { LevelAnalytics::VipLevelSkipped(51); }, {}},
        {[] { LevelAnalytics::VisitorStamped(30, true); }, {"Person_30_Approved"}},
        {[] { LevelAnalytics::VisitorStamped(1, false); }, {"Person_1_ReJected"}},
        {[] { LevelAnalytics::VisitorStamped(31, true); }, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The log grows from case to case, so each case compares only the entries added after this
        // count.
        size_t before = Sent().size();
        cases[i].send();
        std::vector<std::string> sent = Sent();
        EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()),
                  cases[i].expected)
            << "case " << i;
    }
}

TEST_F(EventRoutingTest, TheOlderFacadeSendsNothing) {
    MakeManager();
    ASSERT_TRUE(RunStartUp());
    // The later check compares with this count instead of zero, so records written by the start-up
    // do not matter.
    size_t before = journal.Records().size();
    AnalyticsManager* facade = AnalyticsManager::Instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(AnalyticsManager::Instance(), facade);
    facade->LevelStatus("complete", 3);
    facade->rewarded_watch("revive", "player", 3);
    facade->inAppPurchaseAnalytics("coins", "bought");
    EXPECT_EQ(journal.Records().size(), before);
    EXPECT_TRUE(Sent().empty());
}

// What one analyticsType must produce: an Ads_Analysis label in the engine service, an
// ad_impression event in analytics, or the log line "No analytics sent".
struct Channel {
    AnalyticsType type;
    bool labelsToEngine;
    bool impressionToAnalytics;
    bool saysNone;
};

class ChannelTest : public AnalyticsFixture, public ::testing::WithParamInterface<Channel> {};

TEST_P(ChannelTest, LabelsAndImpressionsGoOnlyToTheSelectedChannel) {
    MakeManager();
    manager->analyticsType = GetParam().type;
    // The two reports are made once before the start-up, where they must leave the journal empty,
    // and again after it with the same arguments.
    AdReports::AdAnalysis(AdType::INTERSTITIAL);
    sdk::ads::AdInfo ad;
    ad.networkName = "house";
    ad.adUnitIdentifier = "0123456789abcdef";
    ad.adFormat = "INTER";
    ad.revenue = 0.0025;
    AdReports::PaidAdAnalytics("Inter_plybtn", ad);
    EXPECT_TRUE(journal.Records().empty()) << "nothing before the start-up";
    ASSERT_TRUE(RunStartUp());

    AdReports::AdAnalysis(AdType::INTERSTITIAL);
    AdReports::PaidAdAnalytics("Inter_plybtn", ad);
    bool label = false;  // keyed by the application's version
    bool impression = false;
    for (const auto& record : journal.Records()) {
        // value() falls back to an empty string when the version key is absent, so such a record
        // counts as no label instead of throwing.
        if (record["service"] == "engine" && record["event"] == "Ads_Analysis")
            label |= record["params"].value("1.0.0", "") == "ad_interstitial";
        if (record["service"] == "analytics" && record["event"] == "ad_impression") {
            impression = true;
            // The keys are compared as a list, so the parameters must be complete and also come in
            // this order.
            std::vector<std::string> keys;
            for (const auto& [key, value] : record["params"].items())
                keys.push_back(key);
            EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                      "ad_format", "value", "currency"}));
            EXPECT_EQ(record["params"]["ad_platform"], "AppLovin");
            EXPECT_EQ(record["params"]["ad_source"], "house");
            EXPECT_EQ(record["params"]["value"], 0.0025);
            EXPECT_EQ(record["params"]["currency"], "USD");
        }
    }
    EXPECT_EQ(label, GetParam().labelsToEngine);
    EXPECT_EQ(impression, GetParam().impressionToAnalytics);
    // Reports were made both before and after the start-up, so only the presence of the line is
    // checked, not how often it appears.
    EXPECT_EQ(log().Count("No analytics sent") > 0, GetParam().saysNone);
    if (impression) {
        EXPECT_TRUE(
            log().Contains("ad_impression[ad_platform=AppLovin, ad_source=house, "
                           "ad_unit_name=0123456789abcdef, ad_format=INTER, "
                           "value=0.0025, currency=USD]"));
    }
}

// The combined type is expected to give no label and no impression, and also no "No analytics
// sent" line; only NONE announces itself.
INSTANTIATE_TEST_SUITE_P(Types, ChannelTest,
                         ::testing::Values(Channel{AnalyticsType::ENGINE, true, false, false},
                                           Channel{AnalyticsType::FIREBASE, false, true, false},
                                           Channel{AnalyticsType::NONE, false, false, true},
                                           Channel{AnalyticsType::FIREBASE_AND_GAMEANALYTICS, false,
                                                   false, false}));

}  // namespace
}  // namespace analytics_testing
