#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/DeviceSettings.h"

namespace engine {
class DeviceInfo;
}

// The switches the classification left, for inspection.
struct AppliedAdsSettings {
    bool isLowEnd = false;
    bool isLimitAds = false;
    bool isLowMemoryAds = false;  // some hardware threshold was reached
    bool showBannerAds = true;
    bool showNativeBannerAd = true;
    bool showStaticAd = true;
    bool showInterstitialAd = true;
    bool showRewardedAd = true;
    bool showRewardedInterstitialAd = true;
    bool showAppOpenAd = true;
};

// Classifies the device by its system version and hardware, once per launch when the ad
// controller starts, and switches ad formats in AdConstants accordingly. Lives on the ad
// controller's object.
class DeviceSettingsManager : public engine::Behaviour {
public:
    // The ads-settings asset; the packaged one when the scene sets none.
    engine::Ref<AdsSettings> adsSettings;
    // Where the last readable remote rule document is kept for the next launches.
    static constexpr const char* kRemoteSettingsKey = "RemoteDeviceSettings";

    // The rule document to apply. Empty: the last remote one kept, else the asset's rules.
    std::string deviceSettingsJson;
    // The last version rule that matched the device.
    std::optional<DeviceRule<AndroidOS>> currentAndroidDevice;
    // The rules of this launch, read from `deviceSettingsJson`.
    DeviceSettings rules;

    void Awake() override;

    // The JSON texts of the asset's rules and low-end list; empty without an asset.
    std::string DefaultDeviceSettingsJson() const;
    std::string LowEndDevicesJson() const;

    // A fetched rule document: applied if the tiers are not applied yet this launch, and kept
    // for the next launches when it is readable.
    void TakeRemoteSettings(const std::string& json);

    // With the platform's device.
    void ApplyDeviceSettings();
    void ApplyDeviceSettings(const engine::DeviceInfo& device);
    void CheckDevice(const engine::DeviceInfo& device);

    const AppliedAdsSettings& applied() const { return applied_; }

private:
    bool CheckThresholds(const DeviceHardwareSettings& hardware, const std::string& label,
                         const engine::DeviceInfo& device);
    void SetAdsControl(const DeviceLowMemorySettings& settings);
    void LogSummary();

    AppliedAdsSettings applied_;
};
