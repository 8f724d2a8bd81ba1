/*
 * Finds the rule document to use, classifies the device against it and writes the resulting ad
 * switches into the AdConstants globals. After parsing, CheckDevice picks the rules,
 * CheckThresholds compares the hardware and SetAdsControl copies the switch sets. Awake must run
 * before the packaged rules can serve as a fallback, unless the asset is already set, and a remote
 * document must arrive before ApplyDeviceSettings to count in that pass. The isLowEndDevice and
 * limitAds flags are raised here but not lowered, so they carry over into later passes.
 */
#include "services/ads/DeviceSettingsManager.h"

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "services/ads/AdConstants.h"
#include "services/ads/DeviceSettingsJson.h"

namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

// Copies a set of switches into AdConstants. The all-devices set carries no adaptive banner and
// only the limited-ads set carries the second network's app-open switch.
void CopyControl(const AdsControl& control, bool withAdaptiveBanner, bool withAdmobAppOpen) {
    AdConstants::showBannerAd = control.banner;
    // A false argument leaves the current value in place; it does not switch the format off.
    if (withAdaptiveBanner) AdConstants::showAdaptiveBannerAd = control.adaptiveBanner;
    AdConstants::showNativeBannerAd = control.native;
    AdConstants::showStaticAd = control.staticAd;
    AdConstants::showInterstitialAd = control.interstitialAd;
    AdConstants::showRewardedAd = control.RewardedAd;
    AdConstants::showRewardedInterstitialAd = control.RewardedInterstitialAd;
    AdConstants::showApplovinAppOpen = control.ApplovinAppOpenAd;
    if (withAdmobAppOpen) AdConstants::showAdmobAppOpen = control.AdmobAppOpenAd;
    AdConstants::adDelay = control.AdDelay;
}

}  // namespace

void DeviceSettingsManager::Awake() {
    if (adsSettings) return;
    // The loader has to be registered before Load, which relies on it to turn the JSON into an
    // AdsSettings.
    AdsSettings::RegisterLoader();
    adsSettings = engine::Resources::Load<AdsSettings>(AdsSettings::kDefaultPath);
}

std::string DeviceSettingsManager::DefaultDeviceSettingsJson() const {
    return adsSettings ? adsSettings->DeviceSettingsJsonText() : std::string{};
}

std::string DeviceSettingsManager::LowEndDevicesJson() const {
    return adsSettings ? adsSettings->LowEndDevicesJsonText() : std::string{};
}

// Stores the text but classifies nothing, so switches already applied stay as they are until
// ApplyDeviceSettings runs again.
void DeviceSettingsManager::TakeRemoteSettings(const std::string& json) {
    deviceSettingsJson = json;
    std::string error;
    if (!DeviceSettingsJson::Parse(json, error)) {
        engine::Log::Error("Remote device settings are not readable ({}); they are not kept",
                           error);
        return;
    }
    // Reached only for text that parses, so an unreadable document does not replace the last
    // readable one in the preferences.
    engine::Prefs::SetString(kRemoteSettingsKey, json);
}

void DeviceSettingsManager::ApplyDeviceSettings() {
    ApplyDeviceSettings(engine::Platform::deviceInfo());
}

void DeviceSettingsManager::ApplyDeviceSettings(const engine::DeviceInfo& device) {
    // The text found is stored in the member, so a later call starts from the same document. With
    // no remote, stored or packaged text it stays empty, which Parse rejects.
    if (deviceSettingsJson.empty())
        deviceSettingsJson = engine::Prefs::GetString(kRemoteSettingsKey);
    if (deviceSettingsJson.empty()) deviceSettingsJson = DefaultDeviceSettingsJson();
    std::string error;
    std::optional<DeviceSettings> parsed = DeviceSettingsJson::Parse(deviceSettingsJson, error);
    // Leaves before the rules, the switches and the applied summary are touched.
    if (!parsed) {
        engine::Log::Error(
            "Device settings are not readable ({}); ads keep their built-in settings", error);
        return;
    }
    // SetAdsControl copies its switch sets from this member, so it must be filled before
    // CheckDevice runs.
    rules = *parsed;
    CheckDevice(device);
}

void DeviceSettingsManager::CheckDevice(const engine::DeviceInfo& device) {
    // Only the Android rules are evaluated below, whatever platform the document named.
    rules.platform = DevicePlatform::Android;
    const std::string system = device.operatingSystem();
    bool reached = false;
    for (const DeviceRule<AndroidOS>& rule : rules.androidSettings) {
        std::string search = AndroidOSSearchText(rule.os);
        // An Any rule has an empty search text, which find would match in every string, so it is
        // held back for the second pass. Other texts match as substrings: "Android OS 5.1" also
        // occurs in "Android OS 5.1.1".
        if (search.empty() || system.find(search) == std::string::npos) continue;
        engine::Log::Info("========== {} Detected =============", search);
        currentAndroidDevice = rule;
        // The call stands left of || so that it still runs, with its effect on the switches, after
        // an earlier rule has reached a threshold.
        reached = CheckThresholds(rule.deviceHardware, search, device) || reached;
    }
    // Any rules also step in when a version rule matched but reached nothing: a device with 3000
    // MB passes a version threshold of 2048 and can still fall under an Any threshold of 4096.
    if (!reached) {
        for (const DeviceRule<AndroidOS>& rule : rules.androidSettings) {
            if (rule.os != AndroidOS::Any) continue;
            reached =
                CheckThresholds(rule.deviceHardware, AndroidOSName(rule.os), device) || reached;
        }
    }
    // Tests the flags and not reached: a threshold whose settings raise neither flag still leads
    // to the all-devices set, while isLowMemoryAds becomes true.
    if (!AdConstants::isLowEndDevice && !AdConstants::limitAds) {
        engine::Log::Info("applying all settings");
        CopyControl(rules.allDevicesSettings, false, false);
        engine::Log::Info("applied all settings");
    }
    // Set before LogSummary, which prints this value but does not work it out.
    applied_.isLowMemoryAds = reached;
    LogSummary();
}

bool DeviceSettingsManager::CheckThresholds(const DeviceHardwareSettings& hardware,
                                            const std::string& label,
                                            const engine::DeviceInfo& device) {
    // The three checks are independent, and each one that is reached calls SetAdsControl, so
    // several can raise flags for one rule.
    bool reached = false;
    if (device.systemMemorySize() <= hardware.threshold_SystemMemory) {
        engine::Log::Info("========== {} Has low Ram than threshold =============", label);
        SetAdsControl(hardware.onLowMemorySettings);
        reached = true;
    }
    // Unknown graphics memory or battery level (no battery, or the device does not say) does
    // not count as low.
    std::optional<int> graphics = device.graphicsMemorySize();
    if (graphics && *graphics <= hardware.threshold_GraphicsMemory) {
        engine::Log::Info("========== {} Has low Graphics than threshold =============", label);
        SetAdsControl(hardware.onlowGraphicsMemorySettings);
        reached = true;
    }
    std::optional<float> battery = device.batteryLevel();
    // The threshold is a percentage and the level a fraction: 20 becomes 0.2, so a level of 0.15
    // counts as low.
    if (battery && *battery <= static_cast<float>(hardware.threshold_BatteryLevel) / 100.0f) {
        engine::Log::Info("========== {} Has low Battery than threshold =============", label);
        SetAdsControl(hardware.onLowBatterySettings);
        reached = true;
    }
    return reached;
}

void DeviceSettingsManager::SetAdsControl(const DeviceLowMemorySettings& settings) {
    if (settings.lowEndDevice) AdConstants::isLowEndDevice = true;
    if (settings.limitAds) AdConstants::limitAds = true;
    // Tests the global and not the argument, so once the flag is up the set is copied again on
    // later calls, even for settings with both flags false.
    if (AdConstants::isLowEndDevice) {
        engine::Log::Info("========== Applying Low End Settings =============");
        CopyControl(rules.lowEndDeviceSettings, true, false);
    }
    // Comes second so that the limited-ads values win when both flags are up: it rewrites each
    // switch the low-end set wrote and adds the Admob app-open one.
    if (AdConstants::limitAds) {
        engine::Log::Info("========== Applying limit Ads Settings =============");
        CopyControl(rules.limitadsettings, true, true);
    }
}

void DeviceSettingsManager::LogSummary() {
    // Read back from AdConstants and not from the rules, so the record shows what is in force
    // after all copies. Its showAppOpenAd follows the Applovin switch alone.
    applied_.isLowEnd = AdConstants::isLowEndDevice;
    applied_.isLimitAds = AdConstants::limitAds;
    applied_.showBannerAds = AdConstants::showBannerAd;
    applied_.showNativeBannerAd = AdConstants::showNativeBannerAd;
    applied_.showStaticAd = AdConstants::showStaticAd;
    applied_.showInterstitialAd = AdConstants::showInterstitialAd;
    applied_.showRewardedAd = AdConstants::showRewardedAd;
    applied_.showRewardedInterstitialAd = AdConstants::showRewardedInterstitialAd;
    applied_.showAppOpenAd = AdConstants::showApplovinAppOpen;
    engine::Log::Info(
        "<================ Current Ads Settings ================>\nIs Low End: {}\nIs Limit Ads: "
        "{}\nIs Low Memory Ads: {}\nShow Banner Ads: {}\nshow Native Banner Ad: {}\nShow Static "
        "Ad: {}\nShow Interstitial Ad: {}\nShow Rewarded Ad: {}\nShow Rewarded Interstitial Ad: "
        "{}\nShow App Open Ad: {}\n<================ End ================>",
        Bool(applied_.isLowEnd), Bool(applied_.isLimitAds), Bool(applied_.isLowMemoryAds),
        Bool(applied_.showBannerAds), Bool(applied_.showNativeBannerAd),
        Bool(applied_.showStaticAd), Bool(applied_.showInterstitialAd),
        Bool(applied_.showRewardedAd), Bool(applied_.showRewardedInterstitialAd),
        Bool(applied_.showAppOpenAd));
}
