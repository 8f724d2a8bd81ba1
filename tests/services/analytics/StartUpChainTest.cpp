/*
 * Checks the order of the start-up: analytics first, then GameAnalytics, then the ads. The log
 * serves as the timeline, and a listener on OnFirebaseInitialized looks at the state in the middle
 * of the chain. A failed analytics start must not hold back the ads, whereas a missing
 * GameAnalytics answer does. The last tests cover a duplicate manager and one without an ad
 * controller.
 */
#include <gtest/gtest.h>

#include "sdk/ads/Mediation.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analytics_testing {
namespace {

class StartUpChainTest : public AnalyticsFixture {};

// Parts of messages for LinesWith to pick out. The Firebase mark fits the success line and the
// failure line alike, so a failed start would show up in the compared list.
const std::vector<std::string> kChainMarks{"Checking Dependencies", "=================> Firebase",
                                           "SceneListener", "GameAnalytics Initialized",
                                           "MAX SDK Initialized"};

TEST_F(StartUpChainTest, AnalyticsThenGameAnalyticsThenAds) {
    MakeManager();
    // The checks run inside the listener because that is the only moment between analytics and the
    // later services. Its own log line places it in the sequence.
    manager->OnFirebaseInitialized.Add([] {
        engine::Log::Info("SceneListener");
        EXPECT_FALSE(sdk::ads::Mediation::IsInitialized()) << "no ad before the chain finished";
        EXPECT_FALSE(sdk::GameAnalytics::isInitialized());
    });
    ASSERT_TRUE(RunStartUp());
    EXPECT_EQ(LinesWith(kChainMarks),
              (std::vector<std::string>{
                  "Checking Dependencies",
                  "=================> Firebase Initialized Successfully =================>",
                  "SceneListener", "GameAnalytics Initialized", "MAX SDK Initialized"}));
    EXPECT_TRUE(manager->sendAnalytics);
    EXPECT_TRUE(sdk::CrashReporter::collectionEnabled());
    // All four consent types must be granted by the end of the start-up.
    for (auto type : {sdk::ConsentType::AdStorage, sdk::ConsentType::AnalyticsStorage,
                      sdk::ConsentType::AdUserData, sdk::ConsentType::AdPersonalization})
        EXPECT_EQ(sdk::Analytics::consent(type), sdk::ConsentStatus::Granted);
    EXPECT_EQ(log().Count("MAX SDK Initialized"), 1);
}

// One way for analytics to fail: the switch to set, and the log line with its level that must
// result.
struct FailedStart {
    const char* control;
    const char* value;
    const char* line;
    engine::LogLevel level;
};

class FailedStartTest : public AnalyticsFixture,
                        public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedStartTest, StillRaisesTheInitialisationAndStartsTheAds) {
    sdk::SdkControls::Set(GetParam().control, GetParam().value);
    MakeManager();
    int raised = 0;
    manager->OnFirebaseInitialized.Add([&] { ++raised; });
    ASSERT_TRUE(RunStartUp());
    // Listeners are told exactly once even though analytics failed; sendAnalytics is what tells
    // them apart from a good start.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(manager->sendAnalytics);
    EXPECT_FALSE(log().Contains("Firebase Initialized Successfully"));
    bool found = false;
    // Text and level must match on the same line; the text may be just a part of the message.
    for (const engine::LogLine& line : log().lines)
        found |= line.message.find(GetParam().line) != std::string::npos &&
                 line.level == GetParam().level;
    EXPECT_TRUE(found) << GetParam().line;
}

// Unavailable analytics is logged as plain information, while a dependency check that fails with
// an error is logged as an error.
INSTANTIATE_TEST_SUITE_P(
    Modes, FailedStartTest,
    ::testing::Values(
        FailedStart{"analytics.available", "0",
                    "=================> Firebase Initialization Failed =================>",
                    engine::LogLevel::Info},
        FailedStart{"analytics.check_error", "1", "Dependency check failed",
                    engine::LogLevel::Error}));

TEST_F(StartUpChainTest, WithoutTheGameAnalyticsAnswerNoAdStarts) {
    sdk::SdkControls::Set("gameanalytics.answer", "0");
    MakeManager();
    // Advances a fixed time instead of asserting RunStartUp, since this chain does not complete.
    // Analytics is up by then, and only the ads are held back.
    Advance(10.0f);
    EXPECT_TRUE(manager->sendAnalytics);
    EXPECT_FALSE(sdk::ads::Mediation::IsInitialized());
    EXPECT_FALSE(controller->isSdkInitialized);
}

TEST_F(StartUpChainTest, ASecondManagerRemovesItsOwnObject) {
    MakeManager();
    KorvuAnalysisManager* first = manager;
    engine::GameObject* second = Make("Services (2)");
    second->AddComponent<KorvuAnalysisManager>();
    // The Ref is taken before the step that destroys the object; the bare pointer could not be
    // tested afterwards.
    engine::Ref<engine::GameObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(KorvuAnalysisManager::Registered(), first);
    ASSERT_TRUE(RunStartUp());
    EXPECT_EQ(log().Count("Checking Dependencies"), 1) << "only the registered manager starts";
}

TEST_F(StartUpChainTest, AMissingControllerIsReported) {
    // Passing false leaves the manager without an ad controller, so the end of the chain has
    // nothing to start and must say so.
    MakeManager(false);
    Advance(2.0f);
    EXPECT_TRUE(log().Contains("KorvuAnalysisManager has no ad controller to start"));
}

}  // namespace
}  // namespace analytics_testing
