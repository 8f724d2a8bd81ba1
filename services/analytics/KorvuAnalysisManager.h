#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/analytics/FirebaseRemoteData.h"

#include "sdk/ads/AdTypes.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdTypes.h"

class AdController;
class DeviceSettingsManager;

// Which channel receives ad-format events and ad revenue.
enum class AnalyticsType {
    ENGINE = 0,
    FIREBASE = 1,
    FACEBOOK = 2,
    NONE = 3,
    FIREBASE_AND_GAMEANALYTICS = 4
};

// The single route to the analytics services and the conductor of the service start-up:
// analytics SDK check -> OnFirebaseInitialized (scene listeners, then the game-analytics SDK) ->
// game analytics initialised -> the ad controller starts. Game events go to both analytics SDKs
// once the analytics SDK reported its dependencies available; before that they are dropped.
// Also owns the remote entries and the one fetch of remote values per launch. The ad layer
// reports its formats and paid impressions through AdReports; the registered manager listens.
class KorvuAnalysisManager : public engine::Behaviour {
public:
    using FirebaseRemoteData = ::FirebaseRemoteData;

    // The registered manager; logs an error when there is none.
    static KorvuAnalysisManager* instance();
    // The registered manager or null, quietly.
    static KorvuAnalysisManager* Registered();

    // [SECTION] scene settings
    // Started at the end of the start-up chain.
    engine::Ref<AdController> adController;
    AnalyticsType analyticsType = AnalyticsType::ENGINE;
    std::vector<FirebaseRemoteData> remote_Data;
    // Raised when the analytics SDK start-up has finished, whether it succeeded or not.
    engine::Event<> OnFirebaseInitialized;
    // Raised by the remote-value fetch when it succeeded or failed.
    engine::Event<> OnRemoteConfigInitialized;

    // [SECTION] state
    bool sendAnalytics = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // [SECTION] events
    void CustomEvent(const std::string& name);
    void AdAnalysis(BannerAdTypes type);
    void AdAnalysis(AdType type);
    // An ad-format label ("ad_interstitial", "ad_banner", ...), to the channel of analyticsType.
    void AdAnalysis(const std::string& label);
    // A paid impression of the mediation SDK, as the standard ad-impression event.
    void PaidAdAnalytics(const std::string& placement, const sdk::ads::AdInfo& ad);

    // [SECTION] remote values
    void FetchFireBase();
    void SetupPluginRemoteData();
    void OnRemoteDataFetched();

    // [SECTION] start-up chain
    void InitGameAnalytics();
    void OnGameAnalyticsInitialized();

private:
    engine::Coroutine AnalyticsStartUp();
    engine::Coroutine FetchRemoteValues();
    static void LogFetchOutcome(const sdk::FetchOutcome& outcome);
    void OnFetchFailed(const sdk::ConfigInfo& info);
    void AddDeviceEntry(const std::string& name, const std::string& json, const char* emptyError,
                        const char* defaultMessage,
                        void (KorvuAnalysisManager::*handler)(FirebaseRemoteData&));
    void OnFetchAdsSettings(FirebaseRemoteData& entry);
    void OnFetchLowEndDevicesSettings(FirebaseRemoteData& entry);
    DeviceSettingsManager* DeviceSettings() const;
    void ListenToAdReports();
};
