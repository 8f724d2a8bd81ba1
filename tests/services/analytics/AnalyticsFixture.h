#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/InstallTracking.h"
#include "sdk/core/SdkControls.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/analytics/AdControllerLink.h"
#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"
#include "services/analytics/TenjinSdkInitializer.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"

namespace analytics_testing {

// Stands where the ad controller stands at the end of the start-up chain.
class FakeAdController : public engine::Behaviour, public AdControllerLink {
public:
    int starts = 0;
    std::vector<sdk::ConfigValueMap> fetches;
    void StartAdController() override {
        ++starts;
        engine::Log::Info("StartAdController");
    }
    void OnFirebaseCompleteFetching(const sdk::ConfigValueMap& values) override {
        fetches.push_back(values);
    }
};

// Every SDK stand-in and remote value as at launch, and a journal file of the test's own.
class AnalyticsFixture : public engine::testing::EngineTest {
protected:
    AnalyticsFixture() {
        sdk::SdkControls::ResetToDefaults();
        sdk::Analytics::Reset();
        sdk::CrashReporter::Reset();
        sdk::GameAnalytics::Reset();
        sdk::RemoteConfig::Reset();
        sdk::Attribution::Reset();
        sdk::InstallTracking::Reset();
        FbRemoteValues::ResetToDefaults();
        KorvuRemoteConfig::ResetToDefaults();
        TenjinSdkInitializer::ResetRun();
        sdk::Analytics::DeclareControls();
        sdk::GameAnalytics::DeclareControls();
        sdk::RemoteConfig::DeclareControls();
    }

    // The services object of a scene: the manager and, unless told otherwise, an ad controller.
    KorvuAnalysisManager* MakeManager(bool withController = true) {
        engine::GameObject* services = Make("Services");
        if (withController) controller = services->AddComponent<FakeAdController>();
        manager = services->AddComponent<KorvuAnalysisManager>();
        if (controller) manager->adController = controller;
        return manager;
    }
    // Runs until the end of the start-up chain.
    bool RunStartUp() {
        return RunUntil([this] { return controller && controller->starts > 0; }, 5.0f);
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

    FakeAdController* controller = nullptr;
    KorvuAnalysisManager* manager = nullptr;
    sdk::testing::JournalFile journal;
};

}  // namespace analytics_testing
