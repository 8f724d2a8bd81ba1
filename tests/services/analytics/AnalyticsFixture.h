#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedDeviceInfo.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/storage/Prefs.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/Mediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/InstallTracking.h"
#include "sdk/core/SdkControls.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdController.h"
#include "services/ads/AdRemoteValues.h"
#include "services/ads/AdReports.h"
#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"
#include "services/analytics/TenjinSdkInitializer.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"

namespace analytics_testing {

// A fresh launch per test: every SDK stand-in, remote value and ad switch as at start, an empty
// store, a scripted device, short SDK latencies, and a journal file of the test's own.
class AnalyticsFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        sdk::Analytics::DeclareControls();
        sdk::GameAnalytics::DeclareControls();
        sdk::RemoteConfig::DeclareControls();
        sdk::ads::DeclareControls();
        sdk::SdkControls::ResetToDefaults();
        sdk::SdkControls::Set("ads.latency", "0.1");
        sdk::SdkControls::Set("ads.init_latency", "0.1");
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(std::filesystem::path(__FILE__)
                                       .parent_path()
                                       .parent_path()
                                       .parent_path()
                                       .parent_path() /
                                   "assets");
        engine::Platform::Install(std::make_unique<engine::ScriptedDeviceInfo>());
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
        ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        sdk::SdkControls::ResetToDefaults();
        engine::Platform::Reset();
    }
    static void ResetStatics() {
        sdk::Analytics::Reset();
        sdk::CrashReporter::Reset();
        sdk::GameAnalytics::Reset();
        sdk::RemoteConfig::Reset();
        sdk::Attribution::Reset();
        sdk::InstallTracking::Reset();
        FbRemoteValues::ResetToDefaults();
        TenjinSdkInitializer::ResetRun();
        AdConstants::RestoreDefaults();
        AdController::onFirebaseRemoteConfigSuccess.Clear();
        AdController::maxSdkInitializationAddition.Clear();
        AdReports::adShown.Clear();
        AdReports::viewLoaded.Clear();
        AdReports::paidAd.Clear();
        AdReports::adRevenue.Clear();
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
    AdController* controller = nullptr;
    KorvuAnalysisManager* manager = nullptr;
    sdk::testing::JournalFile journal;
};

}  // namespace analytics_testing
