/*
 * Provides the common ground for the ad tests: simulated ad networks, an in-memory store, a
 * scripted device and helpers that start the controller in game time. SetUp puts all of this in
 * place before a test makes any component, and TearDown undoes the shared parts. Much of the ad
 * code keeps its state in statics, which outlive a test, so they are reset on both sides. The
 * start helpers build on one another: a controller is made if needed, started, and then given time
 * to load.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedDeviceInfo.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/storage/Prefs.h"
#include "sdk/adnetwork/AdNetworkControls.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/Mediation.h"
#include "sdk/core/SdkControls.h"
#include "sdk/nativeads/NativeAdsControls.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdController.h"
#include "services/ads/AdRemoteValues.h"
#include "services/ads/AdReports.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdsManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

namespace ads_testing {

// A fresh launch per test: an empty store, the built-in ad switches, the stand-ins' controls at
// their defaults with short latencies and a simulated viewer, and a scripted device.
class AdsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        sdk::ads::DeclareControls();
        sdk::adnetwork::DeclareControls();
        sdk::nativeads::DeclareControls();
        // The reset comes before the Control calls below, which would otherwise be undone by it.
        sdk::SdkControls::ResetToDefaults();
        Control("ads.viewer", "auto");
        Control("ads.latency", "0.1");
        Control("ads.init_latency", "0.1");
        Control("ads.refresh", "0");
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(engine::testing::SourceAssets());
        ResetStatics();
        // The platform owns the object; this pointer is for scripting it and must not be used
        // after Platform::Reset.
        device = &engine::Platform::Install(std::make_unique<engine::ScriptedDeviceInfo>());
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
    }

    void TearDown() override {
        EngineTest::TearDown();
        sdk::SdkControls::ResetToDefaults();
        ResetStatics();
        engine::Platform::Reset();
    }

    static void Control(const std::string& name, const std::string& value) {
        // A failed ASSERT returns from this helper but not from the calling test, which goes on
        // with the control unset.
        ASSERT_TRUE(sdk::SdkControls::Set(name, value)) << name;
    }

    static void ResetStatics() {
        AdConstants::RestoreDefaults();
        AdRemoteValues::RestoreDefaults();
        // Test listeners often capture locals by reference, so one left in a static list would
        // point at a dead stack frame when the next test raises it.
        AdController::gaveRewardMethod.Clear();
        AdController::cancelRewardedAdMethod.Clear();
        AdController::noRewardedVideoMethod.Clear();
        AdController::maxSdkInitializationAddition.Clear();
        AdController::reviewDialogMethod.Clear();
        AdController::updateGameSoundMethod.Clear();
        AdController::onFirebaseRemoteConfigSuccess.Clear();
        AdReports::adShown.Clear();
        AdReports::viewLoaded.Clear();
        AdReports::paidAd.Clear();
        AdReports::adRevenue.Clear();
        AdsManager::isTutorial.Clear();
        AdsManager::openSpecialOffer.Clear();
        AdmobAds::isBannerShowing = false;
        AdmobAds::isBannerAdClicked = false;
        // This is the gate of the collapsible banner, so it is shut at the start of each test
        // until something opens it.
        AdmobAds::isBannerCalledFirstTime = false;
    }

    AdController* MakeController() {
        controller = Make("AdController")->AddComponent<AdController>();
        return controller;
    }

    AdsManager* MakeFacade() {
        facade = Make("AdsManager")->AddComponent<AdsManager>();
        return facade;
    }

    // The end of the start-up chain: the controller starts and its first loads are answered.
    void StartAds() {
        // A controller made earlier is reused, so a test can attach components to it before
        // starting.
        if (controller == nullptr) MakeController();
        controller->StartAdController();
        // The limit is generous against the 0.1 second start-up latency. On a timeout this returns
        // early and skips the wait for the first loads.
        ASSERT_TRUE(RunUntil([this] { return controller->isSdkInitialized; }, 2.0f));
        Advance(0.5f);
    }

    // Past the spacing that follows start-up, with the full-screen ads loaded.
    void StartAdsAndWaitForSpacing() {
        StartAds();
        // With a spacing of 8, for example, this waits 8.5 seconds on top of the 0.5 in StartAds.
        Advance(static_cast<float>(AdRemoteValues::delayBtwAds) + 0.5f);
    }

    engine::ScriptedDeviceInfo* device = nullptr;
    // Null until made; StartAds relies on that to tell whether it has to make one.
    AdController* controller = nullptr;
    AdsManager* facade = nullptr;
};

}  // namespace ads_testing
