/*
 * Checks how device rules written as JSON sort a phone into tiers and which ad switches each tier
 * leaves on. A manager gets rule text, or falls back on the packaged asset, and applies it to a
 * scripted device; the outcome lands in the static AdConstants, which the tests compare with
 * expected sets. The remaining tests cover unreadable rules, the reader's defaults and error
 * messages, and a write-and-read round trip. Because the switches are static, loops restore the
 * defaults before each round.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/DeviceSettingsJson.h"
#include "services/ads/DeviceSettingsManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

// Android 9.0: RAM ≤ 2048 low-end, graphics ≤ 512 limited, battery ≤ 20 % limited.
// Android 12: RAM ≤ 1024 limited, nothing else. Any: RAM ≤ 1024 low-end, battery ≤ 10 % limited.
constexpr const char* kRules = R"({
  "platform": "Android",
  "androidSettings": [
    {"os": "Android_9_0", "threshold_BatteryLevel": 20, "deviceHardware": {
      "threshold_SystemMemory": 2048, "onLowMemorySettings": {"lowEndDevice": true},
      "threshold_GraphicsMemory": 512, "onlowGraphicsMemorySettings": {"limitAds": true},
      "onLowBatterySettings": {"limitAds": true}}},
    {"os": 11, "threshold_BatteryLevel": 0, "deviceHardware": {
      "threshold_SystemMemory": 1024, "onLowMemorySettings": {"limitAds": true},
      "threshold_GraphicsMemory": 0}},
    {"os": "Any", "threshold_BatteryLevel": 10, "deviceHardware": {
      "threshold_SystemMemory": 1024, "onLowMemorySettings": {"lowEndDevice": true},
      "threshold_GraphicsMemory": 0, "onLowBatterySettings": {"limitAds": true}}}
  ],
  "allDevicesSettings": {"AdDelay": 1},
  "lowEndDeviceSettings": {"AdDelay": 30, "native": false, "ApplovinAppOpenAd": false,
                           "adaptiveBanner": false},
  "limitadsettings": {"AdDelay": 60, "banner": false, "native": false, "interstitialAd": false,
                      "ApplovinAppOpenAd": false, "AdmobAppOpenAd": false}
})";

struct Tier {
    const char* system;
    int memory;
    // An empty value leaves the scripted device's graphics memory untouched, which stands for a
    // device that does not report it.
    std::optional<int> graphics;
    // A fraction from 0 to 1, while the rules give percent: 0.15 is compared as 15. An empty value
    // is passed on and means no battery.
    std::optional<float> battery;
    bool lowEnd;
    bool limited;
};

// What each tier leaves switched on: banner, MRec, interstitial, app-open, app-open spacing.
struct Switches {
    bool banner, native, interstitial, appOpen;
    int adDelay;
    // The defaulted comparison lets a test check all five switches in one expectation.
    bool operator==(const Switches&) const = default;
};

Switches Current() {
    return {AdConstants::showBannerAd, AdConstants::showNativeBannerAd,
            AdConstants::showInterstitialAd, AdConstants::showApplovinAppOpen,
            AdConstants::adDelay};
}

// The spacing of 1 matches the all-devices set in the rules above.
constexpr Switches kAll{true, true, true, true, 1};
// The low-end set names neither banner nor interstitial, so both keep their default of true; only
// the MRec, app-open ads and the spacing change.
constexpr Switches kLowEnd{true, false, true, false, 30};
constexpr Switches kLimited{false, false, false, false, 60};

class DeviceSettingsTest : public AdsTest {
protected:
    // Each call makes a fresh object, so nothing a manager recorded for one device carries over to
    // the next.
    DeviceSettingsManager* Manager(const std::string& rules) {
        auto* manager = Make("AdController")->AddComponent<DeviceSettingsManager>();
        manager->deviceSettingsJson = rules;
        return manager;
    }
};

TEST_F(DeviceSettingsTest, ClassifiesDevicesIntoTiers) {
    // Thresholds are inclusive: a battery at 0.20 meets the limit of 20 and is limited, while 0.25
    // is not. In the last two rows, 900 MB meets the Android 12 limit of 1024, so the Any rule
    // that would call it low-end is skipped; with 2048 MB nothing is met, the Any rule applies,
    // and 5 % is within its 10 %.
    const Tier tiers[] = {
        // A 1.5 GB device on the 9.0 rule is low-end and gets no all-devices switches.
        {"Android OS 9.0 / API-28", 1536, 1024, 0.9f, true, false},
        {"Android OS 13 / API-33", 4096, 2048, 0.9f, false, false},
        {"Android OS 9.0 / API-28", 4096, 1024, 0.15f, false, true},
        {"Android OS 9.0 / API-28", 4096, 1024, 0.25f, false, false},
        {"Android OS 9.0 / API-28", 4096, 1024, 0.20f, false, true},
        // No battery, or graphics memory the device does not report: not low.
        {"Android OS 9.0 / API-28", 4096, 1024, std::nullopt, false, false},
        {"Android OS 9.0 / API-28", 4096, std::nullopt, 0.9f, false, false},
        {"Android OS 9.0 / API-28", 1536, 256, 0.9f, true, true},
        // No version rule matches: the Any rule decides.
        {"Android OS 13 / API-33", 768, 2048, 0.9f, true, false},
        {"Android OS 13 / API-33", 4096, 2048, 0.05f, false, true},
        // A version rule that reached a threshold keeps the Any rule out; one that did not lets it
        // in.
        {"Android OS 12 / API-31", 900, 2048, 0.9f, false, true},
        {"Android OS 12 / API-31", 2048, 2048, 0.05f, false, true},
    };
    for (const Tier& tier : tiers) {
        SCOPED_TRACE(::testing::Message() << tier.system << " " << tier.memory << " MB");
        // Without this, switches turned off by the previous row would remain and this row would be
        // judged on them.
        AdConstants::RestoreDefaults();
        engine::ScriptedDeviceInfo phone;
        phone.setOperatingSystem(tier.system);
        phone.setSystemMemorySize(tier.memory);
        phone.setBatteryLevel(tier.battery);
        if (tier.graphics) phone.setGraphicsMemorySize(*tier.graphics);
        DeviceSettingsManager* manager = Manager(kRules);
        manager->ApplyDeviceSettings(phone);
        EXPECT_EQ(AdConstants::isLowEndDevice, tier.lowEnd);
        EXPECT_EQ(AdConstants::limitAds, tier.limited);
        // Limited outranks low-end. The row with 1536 MB of RAM and 256 MB of graphics memory sets
        // both flags, yet ends with the limited set and its spacing of 60.
        Switches expected = tier.limited ? kLimited : tier.lowEnd ? kLowEnd : kAll;
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(manager->applied().isLowEnd, tier.lowEnd);
        EXPECT_EQ(manager->applied().showBannerAds, expected.banner);
    }
}

TEST_F(DeviceSettingsTest, LogsTheMatchAndTheSummary) {
    engine::ScriptedDeviceInfo phone;
    phone.setOperatingSystem("Android OS 9.0 / API-28");
    // 1536 is under the 9.0 rule's 2048, so the phone is low-end and the all-devices set must not
    // be applied, as the negative log check confirms.
    phone.setSystemMemorySize(1536);
    DeviceSettingsManager* manager = Manager(kRules);
    manager->ApplyDeviceSettings(phone);
    EXPECT_TRUE(log().Contains("========== Android OS 9.0 Detected ============="));
    EXPECT_TRUE(
        log().Contains("========== Android OS 9.0 Has low Ram than threshold ============="));
    EXPECT_TRUE(log().Contains("========== Applying Low End Settings ============="));
    EXPECT_FALSE(log().Contains("applying all settings"));
    EXPECT_TRUE(log().Contains(
        "<================ Current Ads Settings ================>\nIs Low End: True\nIs Limit Ads: "
        "False\nIs Low Memory Ads: True\nShow Banner Ads: True\nshow Native Banner Ad: False\n"));
    ASSERT_TRUE(manager->currentAndroidDevice);
    EXPECT_EQ(manager->currentAndroidDevice->os, AndroidOS::Android_9_0);
    EXPECT_FALSE(AdConstants::showAdaptiveBannerAd) << "the tier sets carry the adaptive banner";
}

TEST_F(DeviceSettingsTest, UnreadableRulesLeaveTheBuiltInSwitchesAndAdsStillStart) {
    // The texts fail at different depths: broken syntax, a root that is an array or null, a number
    // where a list belongs, an unknown system name, text for a switch, and a number far beyond the
    // range of an int.
    for (const char* rules : {"{not json", "[1, 2]", "null", R"({"androidSettings": 5})",
                              R"({"androidSettings": [{"os": "Android_99"}]})",
                              R"({"allDevicesSettings": {"banner": "yes", "AdDelay": 1}})",
                              R"({"allDevicesSettings": {"AdDelay": 1e40}})"}) {
        SCOPED_TRACE(rules);
        AdConstants::RestoreDefaults();
        // Set explicitly so that the later check has a known starting value to find unchanged.
        AdConstants::showBannerAd = true;
        Manager(rules)->ApplyDeviceSettings(*device);
        EXPECT_EQ(AdConstants::values.adDelay, 1);
        EXPECT_TRUE(AdConstants::showBannerAd);
        EXPECT_TRUE(log().Contains("Device settings are not readable"));
    }
    AdConstants::RestoreDefaults();
    auto* holder = MakeController();
    // The manager sits on the controller's own object with broken rules; the SDK must still
    // initialize and load a rewarded ad.
    holder->gameObject().AddComponent<DeviceSettingsManager>()->deviceSettingsJson = "{oops";
    StartAds();
    EXPECT_TRUE(log().Contains("MAX SDK Initialized"));
    EXPECT_TRUE(log().Contains("-------- Rewarded ad loaded --------"));
}

TEST_F(DeviceSettingsTest, TheReaderTakesNamesOrNumbersAndTheRulesBatteryThreshold) {
    std::string error;
    // Numbers stand for enum values here: platform 1 reads as Ios and os 8 as Android_9_0. The
    // nested battery threshold of 55 is discarded, and since the rule gives none at its own level,
    // 20 is used.
    std::optional<DeviceSettings> read = DeviceSettingsJson::Parse(
        R"({"platform": 1, "androidSettings": [{"os": 8, "deviceHardware":
            {"threshold_BatteryLevel": 55}}, {"os": "Android_10", "threshold_BatteryLevel": 5}],
            "iosSettings": [{"os": "IOS_14"}]})",
        error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->platform, DevicePlatform::Ios);
    ASSERT_EQ(read->androidSettings.size(), 2u);
    EXPECT_EQ(read->androidSettings[0].os, AndroidOS::Android_9_0);
    EXPECT_EQ(read->androidSettings[0].deviceHardware.threshold_BatteryLevel, 20)
        << "the rule's own threshold, 20 when left out, replaces the hardware record's";
    // The memory threshold is absent from the text, so the record's default remains.
    EXPECT_EQ(read->androidSettings[0].deviceHardware.threshold_SystemMemory, 2048);
    EXPECT_EQ(read->androidSettings[1].deviceHardware.threshold_BatteryLevel, 5);
    EXPECT_EQ(read->iosSettings.at(0).os, IOSOS::IOS_14);

    EXPECT_FALSE(DeviceSettingsJson::Parse(R"({"platform": "Windows"})", error));
    // Errors start with the path to the offending value, list indices included, so a bad rule can
    // be found in a long text.
    EXPECT_EQ(error, "/platform is not a known value name");
    // The reader does not convert numbers to switches: 1 is rejected where true is needed.
    EXPECT_FALSE(DeviceSettingsJson::Parse(R"({"androidSettings": [{"os": 8, "deviceHardware":
        {"onLowMemorySettings": {"limitAds": 1}}}]})",
                                           error));
    EXPECT_EQ(
        error,
        "/androidSettings/0/deviceHardware/onLowMemorySettings/limitAds is not true or false");
}

TEST_F(DeviceSettingsTest, ThePackagedRulesLoadAndSurviveTheirOwnWriter) {
    // No rule text is assigned, so the manager works from the asset it loaded itself.
    auto* manager = Make("AdController")->AddComponent<DeviceSettingsManager>();
    ASSERT_TRUE(manager->adsSettings) << "the packaged asset " << AdsSettings::kDefaultPath;
    const DeviceSettings& packaged = manager->adsSettings->deviceSettings;
    EXPECT_FALSE(packaged.androidSettings.empty());
    EXPECT_FALSE(manager->adsSettings->lowEndDevices.empty());
    std::string error;
    // Writing and parsing again must give an equal record; a field that only one side handles
    // would show up as a difference once it holds something other than its default.
    std::optional<DeviceSettings> again =
        DeviceSettingsJson::Parse(manager->adsSettings->DeviceSettingsJsonText(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, packaged);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(manager->adsSettings->LowEndDevicesJsonText().rfind("{\"Devices\":[", 0), 0u);

    device->setOperatingSystem("Android OS 14 / API-34");
    manager->ApplyDeviceSettings();
    EXPECT_TRUE(log().Contains("applied all settings")) << "a roomy phone is in no tier";
    EXPECT_EQ(Current(), kAll);
}

}  // namespace
