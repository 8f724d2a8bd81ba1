/*
 * Runs the analytics start-up, sends the events and applies the remote values. Awake registers one
 * manager and subscribes it to the ad reports; Start launches the Firebase check, whose end
 * initializes GameAnalytics, whose callback in turn starts the ad controller. Outgoing events
 * share the sendAnalytics gate, and analyticsType picks which kind of ad report leaves. Remote
 * values take a separate path: entries wait in remote_Data until FetchFireBase runs, then receive
 * the fetched values before OnRemoteConfigInitialized is invoked.
 */
#include "services/analytics/KorvuAnalysisManager.h"

#include <fmt/chrono.h>

#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/core/SdkConfig.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdController.h"
#include "services/ads/AdReports.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/analytics/RemoteValueApplier.h"

using engine::Log;

namespace {

// Keeps a handle and not a pointer, so each lookup goes through Resolve; an empty handle means
// that no manager is registered. The local static is built on first use, whatever the order of
// static initialization.
engine::ObjectHandle& RegisteredHandle() {
    static engine::ObjectHandle handle;
    return handle;
}

std::string FetchTimeText(std::chrono::system_clock::time_point time) {
    // Cut to whole seconds first, so that the seconds field prints without a fraction.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}",
                       std::chrono::time_point_cast<std::chrono::seconds>(time));
}

// Flattens each value to its text form, so flags and numbers also arrive as strings.
std::map<std::string, std::string> KeyToValueMap(const sdk::ConfigValueMap& values) {
    std::map<std::string, std::string> map;
    for (const auto& [key, value] : values)
        map[key] = value.StringValue();
    return map;
}

// "[ad_platform=AppLovin, value=0.0025, ...]"
std::string ParameterListText(const std::vector<sdk::AnalyticsParameter>& parameters) {
    std::string text = "[";
    for (const sdk::AnalyticsParameter& parameter : parameters) {
        // A size above 1 means something already follows the bracket, so the first parameter gets
        // no comma and an empty list gives "[]".
        if (text.size() > 1) text += ", ";
        text += parameter.name + "=";
        // The value is a variant; the generic lambda formats whichever alternative it holds.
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

// The silent lookup, for Awake, Start and OnDestroy, where finding no manager is a normal case;
// instance() adds the error line for outside callers.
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
    // A duplicate has returned by now, so an ad report is not counted by two managers.
    ListenToAdReports();
}

void KorvuAnalysisManager::ListenToAdReports() {
    // The lambdas capture a raw `this`, so each is registered together with its owner.
    engine::Ref<engine::Object> owner(this);
    AdReports::adShown.Add([this](AdType type) { AdAnalysis(type); }, owner);
    AdReports::viewLoaded.Add([this](BannerAdTypes type) { AdAnalysis(type); }, owner);
    AdReports::paidAd.Add([this](const std::string& placement,
                                 const sdk::ads::AdInfo& ad) { PaidAdAnalytics(placement, ad); },
                          owner);
}

void KorvuAnalysisManager::OnDestroy() {
    // Only the registered manager clears the handle; otherwise a duplicate's removal would
    // unregister the surviving one.
    if (Registered() == this) RegisteredHandle() = {};
}

// [SECTION] start-up chain

void KorvuAnalysisManager::Start() {
    // A duplicate removes its object at the end of the frame; it starts nothing meanwhile.
    if (Registered() != this) return;
    engine::Ref<engine::Object> owner(this);
    // Both links of the chain are subscribed before the coroutine starts, since it may reach
    // OnFirebaseInitialized.Invoke() without a listener otherwise.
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
        // Depends only on the check having no error text, so crash collection is switched on even
        // when the status is not Available.
        sdk::CrashReporter::setCollectionEnabled(true);
        if (check.status == sdk::DependencyStatus::Available) {
            try {
                sdk::Analytics::DefaultApp();
                // Set after DefaultApp() has returned: if that throws, the gate stays as it was
                // and the event methods keep returning early.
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
    // Also reached after a failed check or a caught exception, so GameAnalytics and the ad
    // controller still start. The event tells that the attempt is over, not that it succeeded.
    OnFirebaseInitialized.Invoke();
}

void KorvuAnalysisManager::InitGameAnalytics() {
    sdk::GameAnalytics::Initialize();
}

void KorvuAnalysisManager::OnGameAnalyticsInitialized() {
    Log::Info("GameAnalytics Initialized");
    if (adController) {
        adController->StartAdController();
    } else {
        Log::Error("KorvuAnalysisManager has no ad controller to start");
    }
}

// [SECTION] events

void KorvuAnalysisManager::CustomEvent(const std::string& name) {
    // Events sent before the gate opens are dropped, not queued.
    if (!sendAnalytics) return;
    Log::Info("Korvu_Firebase_" + name);
    try {
        sdk::Analytics::LogEvent(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    Log::Info("Korvu_GA_" + name);
    // A try block of its own, so an exception from Firebase above does not keep the event from
    // GameAnalytics.
    try {
        sdk::GameAnalytics::NewDesignEvent(name);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void KorvuAnalysisManager::AdAnalysis(BannerAdTypes type) {
    if (!sendAnalytics) return;
    switch (type) {
        case BannerAdTypes::BANNER:
            return AdAnalysis(std::string("ad_banner"));
        case BannerAdTypes::ADAPTIVE:
            return AdAnalysis(std::string("ad_adaptive_banner"));
        case BannerAdTypes::NATIVE:
            return AdAnalysis(std::string("ad_native"));
        // This view type is deliberately silent. There is no default case, so a new enumerator
        // would also send nothing until it gets a label here.
        case BannerAdTypes::IDLE_NATIVE:
            return;
    }
}

void KorvuAnalysisManager::AdAnalysis(AdType type) {
    if (!sendAnalytics) return;
    switch (type) {
        case AdType::STATIC:
            return AdAnalysis(std::string("ad_static"));
        case AdType::INTERSTITIAL:
            return AdAnalysis(std::string("ad_interstitial"));
        case AdType::REWARDED:
            return AdAnalysis(std::string("ad_rewarded"));
        case AdType::REWARDED_INTERSTITIAL:
            return AdAnalysis(std::string("ad_rewarded_interstitial"));
        case AdType::NO_AD:
            return AdAnalysis(std::string("ad_no_reward"));
        case AdType::OPEN_AD:
            return AdAnalysis(std::string("ad_app_open"));
        case AdType::OPEN_AD_MAX:
            return AdAnalysis(std::string("ad_app_open_max"));
        case AdType::INTERSTITIAL_LIMITED:
            return AdAnalysis(std::string("ad_limited_interstitial"));
    }
}

// The common end of both enum overloads. Only ENGINE sends these labels and only FIREBASE sends
// paid-ad events, so one setting never yields both: under FIREBASE a rewarded ad's "ad_rewarded"
// is dropped here without a log line.
void KorvuAnalysisManager::AdAnalysis(const std::string& label) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::ENGINE) return;
    std::string version = sdk::SdkConfig::String("analytics", "/application/version");
    // The version is the parameter's key and the label its value: version "1.4" and a rewarded ad
    // give {"1.4": "ad_rewarded"}.
    sdk::EngineAnalytics::CustomEvent("Ads_Analysis", {{version, label}});
}

// The placement is left unnamed because the event does not carry it.
void KorvuAnalysisManager::PaidAdAnalytics(const std::string&, const sdk::ads::AdInfo& ad) {
    if (!sendAnalytics) return;
    if (analyticsType == AnalyticsType::NONE) {
        Log::Info("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::FIREBASE) return;
    // Text is wrapped in std::string to select the variant's string alternative explicitly, while
    // the revenue is passed on as it is and not as text.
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
    // Outside the try block, so the parameters are logged even when sending threw.
    Log::Info("ad_impression" + ParameterListText(parameters));
}

// [SECTION] remote values

void KorvuAnalysisManager::SetupPluginRemoteData() {
    DeviceSettingsManager* settings = DeviceSettings();
    // Without a settings manager or its asset no device entries are added, and fetched device
    // rules then find no entry from here to land in.
    if (settings == nullptr || !settings->adsSettings) return;
    AddDeviceEntry("Device_Settings", settings->adsSettings->DeviceSettingsJsonText(),
                   "Json Devices Formatting Failed", "Defaul Device Json Settings {0}",
                   &KorvuAnalysisManager::OnFetchAdsSettings);
    AddDeviceEntry("LowEndDevices", settings->adsSettings->LowEndDevicesJsonText(),
                   "Json Low End Formatting Failed", "Defaul Low End Json Settings {0}",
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
    // The entry is already in the list, so an empty packaged document costs an error line but a
    // fetch can still fill it.
    if (json.empty()) {
        Log::Error(emptyError);
    } else {
        // The format text arrives as a parameter, so it needs fmt::runtime to pass the
        // compile-time format check.
        Log::Info(fmt::runtime(defaultMessage), json);
    }
}

void KorvuAnalysisManager::OnFetchAdsSettings(FirebaseRemoteData& entry) {
    Log::Info(AdConstants::Colorize(
        "Android Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json, "green",
        true));
    // Looked up again on each fetch, because the component may be gone since the entries were set
    // up.
    if (DeviceSettingsManager* settings = DeviceSettings())
        settings->TakeRemoteSettings(entry.DefaultValue_Json);
}

void KorvuAnalysisManager::OnFetchLowEndDevicesSettings(FirebaseRemoteData& entry) {
    Log::Info(AdConstants::Colorize(
        "Low End Devices Ads Settings Fetched Sucessfully Data: " + entry.DefaultValue_Json,
        "green", true));
}

DeviceSettingsManager* KorvuAnalysisManager::DeviceSettings() const {
    return gameObject().GetComponent<DeviceSettingsManager>();
}

void KorvuAnalysisManager::FetchFireBase() {
    StartCoroutine(FetchRemoteValues());
}

// Nothing thrown here may leave the coroutine: it would end the program.
engine::Coroutine KorvuAnalysisManager::FetchRemoteValues() {
    // Declared outside the try block so that a fetch that fails to start ends the coroutine here,
    // before anything is awaited.
    engine::Task<sdk::FetchOutcome> fetch;
    try {
        fetch = sdk::RemoteConfig::FetchAsync(0.0);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        co_return;
    }
    try {
        sdk::FetchOutcome outcome = co_await fetch;
        // The outcome is only logged; which branch runs depends on the status read from Info().
        LogFetchOutcome(outcome);
        const sdk::ConfigInfo& info = sdk::RemoteConfig::Info();
        switch (info.lastFetchStatus) {
            case sdk::LastFetchStatus::Success:
                // Awaited, so that the values applied are the ones just fetched.
                co_await sdk::RemoteConfig::ActivateAsync();
                Log::Info("Remote data loaded and ready (last fetch time {}).",
                          FetchTimeText(sdk::RemoteConfig::Info().fetchTime));
                // Values are applied before the event, so its listeners read the new ones.
                OnRemoteDataFetched();
                OnRemoteConfigInitialized.Invoke();
                break;
            case sdk::LastFetchStatus::Failure:
                OnFetchFailed(info);
                break;
            // Neither applies values nor invokes OnRemoteConfigInitialized, so listeners hear
            // nothing from this call.
            case sdk::LastFetchStatus::Pending:
                Log::Info("Latest Fetch call still pending.");
                break;
        }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void KorvuAnalysisManager::LogFetchOutcome(const sdk::FetchOutcome& outcome) {
    if (outcome.cancelled) {
        Log::Info("Fetch canceled.");
    } else if (outcome.faulted()) {
        Log::Info("Fetch encountered an error.");
    } else {
        Log::Info("Fetch completed successfully!");
    }
}

void KorvuAnalysisManager::OnFetchFailed(const sdk::ConfigInfo& info) {
    Log::Info(AdConstants::Colorize("Firebase Local Json Activated", "red", true));
    // Invoked on failure too, so listeners are not left waiting; the entries then keep the values
    // they already had.
    OnRemoteConfigInitialized.Invoke();
    // Any other failure reason passes without a further log line.
    if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled) {
        Log::Info("Fetch throttled until {}", FetchTimeText(info.throttledEndTime));
    } else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error) {
        Log::Info("Fetch failed for unknown reason");
    }
}

void KorvuAnalysisManager::OnRemoteDataFetched() {
    // Catches its own exceptions so that the caller still goes on to invoke
    // OnRemoteConfigInitialized.
    try {
        const sdk::ConfigValueMap& values = sdk::RemoteConfig::AllValues();
        // The entries and their handlers come first, so the controller is called with the fields
        // already updated; an exception here skips the controller.
        RemoteValueApplier::Apply(remote_Data, values);
        if (AdController::instance)
            AdController::instance->OnFirebaseCompleteFetching(KeyToValueMap(values));
        Log::Info(AdConstants::Colorize("Custom Firebase Fetched", "green", true));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        Log::Info(AdConstants::Colorize(
            std::string("Firebase Local Json Activated Reason:") + e.what(), "red", true));
    }
}
