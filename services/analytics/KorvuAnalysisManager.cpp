#include "services/analytics/KorvuAnalysisManager.h"

#include <fmt/chrono.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/core/SdkConfig.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/analytics/AdControllerLink.h"
#include "services/analytics/ComponentLinks.h"
#include "services/analytics/DeviceSettingsLink.h"
#include "services/analytics/RemoteValueApplier.h"
#include "services/analytics/RichText.h"

using engine::Log;

namespace {

engine::ObjectHandle& RegisteredHandle() {
    static engine::ObjectHandle handle;
    return handle;
}

std::string FetchTimeText(std::chrono::system_clock::time_point time) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}",
                       std::chrono::time_point_cast<std::chrono::seconds>(time));
}

// "[ad_platform=AppLovin, value=0.0025, ...]"
std::string ParameterListText(const std::vector<sdk::AnalyticsParameter>& parameters) {
    std::string text = "[";
    for (const sdk::AnalyticsParameter& parameter : parameters) {
        if (text.size() > 1) text += ", ";
        text += parameter.name + "=";
        std::visit([&](const auto& value) { text += fmt::format("{}", value); }, parameter.value);
    }
    return text + "]";
}

}  // namespace

// [SECTION] registration

KorvuAnalysisManager* KorvuAnalysisManager::instance() {
    KorvuAnalysisManager* manager = Registered();
    if (manager == nullptr)
        Log::Error(
            "KorvuAnalysisManager instance is null. Make sure the instance is initialized before "
            "accessing it.");
    return manager;
}

KorvuAnalysisManager* KorvuAnalysisManager::Registered() {
    return static_cast<KorvuAnalysisManager*>(engine::Object::Resolve(RegisteredHandle()));
}

void KorvuAnalysisManager::Awake() {
    KorvuAnalysisManager* registered = Registered();
    if (registered != nullptr && registered != this) {
        engine::World::Current().Destroy(&gameObject(), 0.0f);
        return;
    }
    RegisteredHandle() = handle();
}

void KorvuAnalysisManager::OnDestroy() {
    if (Registered() == this) RegisteredHandle() = {};
}

// [SECTION] start-up chain

void KorvuAnalysisManager::Start() {
    engine::Ref<engine::Object> owner(this);
    sdk::GameAnalytics::onInitialized().Add([this] { OnGameAnalyticsInitialized(); }, owner);
    OnFirebaseInitialized.Add([this] { InitGameAnalytics(); }, owner);
    StartCoroutine(AnalyticsStartUp());
    SetupPluginRemoteData();
}

engine::Coroutine KorvuAnalysisManager::AnalyticsStartUp() {
    using sdk::ConsentStatus;
    using sdk::ConsentType;
    sdk::Analytics::SetConsent({{ConsentType::AdStorage, ConsentStatus::Granted},
                                {ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                                {ConsentType::AdUserData, ConsentStatus::Granted},
                                {ConsentType::AdPersonalization, ConsentStatus::Granted}});
    Log::Info("Checking Dependencies");
    sdk::DependencyCheck check = co_await sdk::Analytics::CheckAndFixDependenciesAsync();
    if (!check.error.empty()) {
        Log::Error(check.error);
    } else {
        sdk::CrashReporter::setCollectionEnabled(true);
        if (check.status == sdk::DependencyStatus::Available) {
            try {
                sdk::Analytics::DefaultApp();
                sendAnalytics = true;
                Log::Info(
                    "=================> Firebase Initialized Successfully =================>");
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        } else {
            Log::Info("=================> Firebase Initialization Failed =================>");
        }
    }
    OnFirebaseInitialized.Invoke();
}

void KorvuAnalysisManager::InitGameAnalytics() {
    sdk::GameAnalytics::Initialize();
}

void KorvuAnalysisManager::OnGameAnalyticsInitialized() {
    Log::Info("GameAnalytics Initialized");
    if (AdControllerLink* controller = AdLink()) {
        controller->StartAdController();
    } else {
        Log::Error("KorvuAnalysisManager has no ad controller to start");
    }
}

AdControllerLink* KorvuAnalysisManager::AdLink() const {
    return adController ? dynamic_cast<AdControllerLink*>(adController.get()) : nullptr;
}

// [SECTION] events

void KorvuAnalysisManager::CustomEvent(const std::string& name) {
    if (!sendAnalytics) return;
    Log::Info("Korvu_Firebase_" + name);
    try {
        sdk::Analytics::LogEvent(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    Log::Info("Korvu_GA_" + name);
    try {
        sdk::GameAnalytics::NewDesignEvent(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void KorvuAnalysisManager::AdAnalysis(const std::string& label) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::ENGINE) return;
    std::string version = sdk::SdkConfig::String("analytics", "/application/version");
    sdk::EngineAnalytics::CustomEvent("Ads_Analysis", {{version, label}});
}

void KorvuAnalysisManager::PaidAdAnalytics(const std::string&, const sdk::ads::AdInfo& ad) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::FIREBASE) return;
    std::vector<sdk::AnalyticsParameter> parameters{{"ad_platform", std::string("AppLovin")},
                                                    {"ad_source", ad.networkName},
                                                    {"ad_unit_name", ad.adUnitIdentifier},
                                                    {"ad_format", ad.adFormat},
                                                    {"value", ad.revenue},
                                                    {"currency", std::string("USD")}};
    try {
        sdk::Analytics::LogEvent("ad_impression", parameters);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    Log::Info("ad_impression" + ParameterListText(parameters));
}

// [SECTION] remote values

void KorvuAnalysisManager::SetupPluginRemoteData() {
    DeviceSettingsLink* settings = DeviceSettings();
    if (settings == nullptr || !settings->HasAdsSettings()) return;
    AddDeviceEntry("Device_Settings", settings->DefaultDeviceSettingsJson(),
                   "Json Devices Formatting Failed", "Defaul Device Json Settings {0}",
                   &KorvuAnalysisManager::OnFetchAdsSettings);
    AddDeviceEntry("LowEndDevices", settings->LowEndDevicesJson(), "Json Low End Formatting Failed",
                   "Defaul Low End Json Settings {0}",
                   &KorvuAnalysisManager::OnFetchLowEndDevicesSettings);
}

void KorvuAnalysisManager::AddDeviceEntry(
    const std::string& name, const std::string& json, const char* emptyError,
    const char* defaultMessage, void (KorvuAnalysisManager::*handler)(FirebaseRemoteData&)) {
    FirebaseRemoteData entry;
    entry.name = name;
    entry.type = DataType::JSON;
    entry.DefaultValue_Json = json;
    entry.onFetched.Clear();
    entry.onFetched.Add([this, handler](FirebaseRemoteData& fetched) { (this->*handler)(fetched); },
                        engine::Ref<engine::Object>(this));
    remote_Data.push_back(std::move(entry));
    if (json.empty()) {
        Log::Error(emptyError);
    } else {
        Log::Info(fmt::runtime(defaultMessage), json);
    }
}

void KorvuAnalysisManager::OnFetchAdsSettings(FirebaseRemoteData& entry) {
    Log::Info(RichText::Colorize(
        "Android Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json, "green",
        true));
    if (DeviceSettingsLink* settings = DeviceSettings())
        settings->SetDeviceSettingsJson(entry.DefaultValue_Json);
}

void KorvuAnalysisManager::OnFetchLowEndDevicesSettings(FirebaseRemoteData& entry) {
    Log::Info(RichText::Colorize(
        "Low End Devices Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json,
        "green", true));
}

DeviceSettingsLink* KorvuAnalysisManager::DeviceSettings() const {
    return FindLink<DeviceSettingsLink>(gameObject());
}

void KorvuAnalysisManager::FetchFireBase() {
    StartCoroutine(FetchRemoteValues());
}

engine::Coroutine KorvuAnalysisManager::FetchRemoteValues() {
    sdk::FetchOutcome outcome = co_await sdk::RemoteConfig::FetchAsync(0.0);
    if (outcome.cancelled) {
        Log::Info("Fetch canceled.");
    } else if (outcome.faulted()) {
        Log::Info("Fetch encountered an error.");
    } else {
        Log::Info("Fetch completed successfully!");
    }
    const sdk::ConfigInfo& info = sdk::RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            // Awaited, so that the values applied are the ones just fetched.
            co_await sdk::RemoteConfig::ActivateAsync();
            Log::Info("Remote data loaded and ready (last fetch time {}).",
                      FetchTimeText(sdk::RemoteConfig::Info().fetchTime));
            OnRemoteDataFetched();
            OnRemoteConfigInitialized.Invoke();
            break;
        }
        case sdk::LastFetchStatus::Failure:
            Log::Info(RichText::Colorize("Firebase Local Json Activated", "red", true));
            OnRemoteConfigInitialized.Invoke();
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until {}", FetchTimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case sdk::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void KorvuAnalysisManager::OnRemoteDataFetched() {
    try {
        const sdk::ConfigValueMap& values = sdk::RemoteConfig::AllValues();
        RemoteValueApplier::Apply(remote_Data, values);
        if (AdControllerLink* controller = AdLink()) controller->OnFirebaseCompleteFetching(values);
        Log::Info(RichText::Colorize("Custom Firebase Fetched", "green", true));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        Log::Info(RichText::Colorize(
            std::string("Firebase Local Json Activated Reason:") + e.what(), "red", true));
    }
}
