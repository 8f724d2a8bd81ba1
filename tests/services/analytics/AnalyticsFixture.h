#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/Mediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/InstallTracking.h"
#include "sdk/core/SdkControls.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdController.h"
#include "services/ads/AdReports.h"
#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"
#include "services/analytics/TenjinSdkInitializer.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/services/ads/AdsFixture.h"

namespace analytics_testing {

// A fresh launch per test, as the ad suites make it (empty store, scripted device, the ad
// switches and reports at their defaults, short ad latencies), plus every analytics stand-in and
// remote value as at start and a journal file of the test's own.
class AnalyticsFixture : public ads_testing::AdsTest {
protected:
    void SetUp() override {
        sdk::Analytics::DeclareControls();
        sdk::GameAnalytics::DeclareControls();
        sdk::RemoteConfig::DeclareControls();
        AdsTest::SetUp();
        ResetAnalytics();
    }
    void TearDown() override {
        AdsTest::TearDown();
        ResetAnalytics();
    }
    static void ResetAnalytics() {
        sdk::Analytics::Reset();
        sdk::CrashReporter::Reset();
        sdk::GameAnalytics::Reset();
        sdk::RemoteConfig::Reset();
        sdk::Attribution::Reset();
        sdk::InstallTracking::Reset();
        FbRemoteValues::ResetToDefaults();
        TenjinSdkInitializer::ResetRun();
    }

    // The services object of a scene: the ad controller (unless told otherwise) and the manager.
    KorvuAnalysisManager* MakeManager(bool withController = true) {
        services = Make("Services");
        if (withController) controller = services->AddComponent<AdController>();
        manager = services->AddComponent<KorvuAnalysisManager>();
        if (controller) manager->adController = controller;
        return manager;
    }
    // Runs until the end of the start-up chain: the ad SDK has started.
    bool RunStartUp() {
        return RunUntil([this] { return controller && controller->isSdkInitialized; }, 5.0f);
    }
    // The info messages of the log that contain one of `marks`, in order.
    std::vector<std::string> LinesWith(const std::vector<std::string>& marks) const {
        std::vector<std::string> found;
        for (const engine::LogLine& line : log().lines) {
            if (line.level != engine::LogLevel::Info) continue;
            for (const std::string& mark : marks) {
                if (line.message.find(mark) != std::string::npos) {
                    found.push_back(line.message);
                    break;
                }
            }
        }
        return found;
    }

    engine::GameObject* services = nullptr;
    KorvuAnalysisManager* manager = nullptr;
    sdk::testing::JournalFile journal;
};

}  // namespace analytics_testing
