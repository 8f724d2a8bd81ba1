/*
 * Covers the path of remote configuration from a JSON document on disk to the static fields the
 * game reads. MakeScene wires the entries and hangs the fetch on the end of the analytics
 * start-up; RunFetch then drives the launch until the manager reports that remote configuration is
 * done. The tests check the conversion of values, the matching of keys to entries, and that failed
 * or pending fetches leave the defaults alone. The last ones follow the device settings documents,
 * which are also stored for a later launch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/analytics/GameRemoteEntries.h"
#include "services/analytics/RemoteValueApplier.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "tests/support/TempPath.h"

namespace analytics_testing {
namespace {

class RemoteValuesTest : public AnalyticsFixture {
protected:
    // Removing a path that does not exist is no error, so tests that never wrote a source can end
    // here too.
    ~RemoteValuesTest() override { std::filesystem::remove(SourcePath()); }

    // Called anew by UseSource and by the destructor, so UniqueTempPath has to give the same path
    // for the same name throughout a test.
    static std::string SourcePath() {
        return engine::testing::UniqueTempPath("doorkeeper-remote").string() + ".json";
    }
    // A failed ASSERT in here ends only this helper, not the test that called it.
    void UseSource(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before SetSource gets the path.
        std::ofstream(SourcePath()) << text;
        std::string error;
        ASSERT_TRUE(sdk::RemoteConfig::SetSource(SourcePath(), error)) << error;
    }
    // The scene as the game builds it: the game's entries, and the one fetch per launch once
    // the analytics start-up has finished.
    void MakeScene() {
        // Has to come first: the lines below use the manager and services it sets up.
        MakeManager();
        GameRemoteEntries::AddTo(*manager, *services->AddComponent<FbRemoteValues>(),
                                 *services->AddComponent<KorvuRemoteConfig>());
        // Added after the game's nine entries, which is why the two device entries are expected at
        // indexes 9 and 10 of remote_Data.
        if (withDeviceSettings) services->AddComponent<DeviceSettingsManager>();
        // The handler keeps a Ref instead of the bare pointer. A Ref tests false once its object
        // is gone, so a late event does not call into a destroyed manager.
        engine::Ref<KorvuAnalysisManager> bound(manager);
        manager->OnFirebaseInitialized.Add([bound] {
            if (bound) bound->FetchFireBase();
        });
        manager->OnRemoteConfigInitialized.Add([this] { ++remoteInitialized; });
    }
    // Runs a launch through to the end of the fetch. The wait stops at the first
    // OnRemoteConfigInitialized or at its limit of 5, so a silent fetch cannot hang the test. The
    // extra second gives a wrongly repeated event time to show up in remoteInitialized.
    void RunFetch() {
        RunStartUp();
        RunUntil([this] { return remoteInitialized > 0; }, 5.0f);
        Advance(1.0f);
    }
    // Used both before a fetch, to show the starting point, and after one that must change
    // nothing. The fields are static, so they belong to the process and not to the scene of one
    // test.
    static void ExpectDefaults() {
        EXPECT_EQ(FbRemoteValues::timerAdDelay, 60);
        EXPECT_EQ(FbRemoteValues::delayBtwAds, 5);
        EXPECT_TRUE(FbRemoteValues::interNoReviveAd);
        EXPECT_FALSE(FbRemoteValues::interLoseVipClientAd);
        EXPECT_FALSE(FbRemoteValues::interPlayButtonAd);
        EXPECT_FALSE(FbRemoteValues::loadingMredAd);
        EXPECT_FALSE(FbRemoteValues::removeAdsPopUp);
        EXPECT_TRUE(FbRemoteValues::immersiveBoard);
        EXPECT_TRUE(KorvuRemoteConfig::Use_AppOpen_Ad);
    }

    // Counts how often the event was raised, not just whether it was, so tests can demand exactly
    // one.
    int remoteInitialized = 0;
    // Read by MakeScene, so a test must set it before that call.
    bool withDeviceSettings = false;
};

TEST_F(RemoteValuesTest, FetchedValuesReachTheirFieldsThroughTheHandlers) {
    // The types are mixed: 7.9 must end as 7 in a whole-number field, the string "false" as false
    // in a flag, and "nobody" belongs to no entry.
    UseSource(R"({"timerAdDelay": 5, "delayBtwAds": 7.9, "immersiveBoard": "false",
                  "interPlayButtonAd": true, "Use_AppOpen_Ad": false, "nobody": 3})");
    MakeScene();
    ExpectDefaults();
    std::vector<std::map<std::string, std::string>> handedOver;
    AdController::onFirebaseRemoteConfigSuccess.Add(
        [&](const std::map<std::string, std::string>& values) { handedOver.push_back(values); });
    RunFetch();
    EXPECT_EQ(FbRemoteValues::timerAdDelay, 5);
    EXPECT_EQ(AdRemoteValues::timerAdDelay, 5) << "the ad layer reads the same number";
    EXPECT_EQ(FbRemoteValues::delayBtwAds, 7);
    EXPECT_FALSE(FbRemoteValues::immersiveBoard);
    EXPECT_TRUE(FbRemoteValues::interPlayButtonAd);
    EXPECT_FALSE(KorvuRemoteConfig::Use_AppOpen_Ad);
    EXPECT_TRUE(FbRemoteValues::interNoReviveAd) << "no key, no change";
    EXPECT_EQ(remoteInitialized, 1);
    // The handler lines must appear in this order, with flags printed as True and False. The
    // second expected line is read back from the log because it contains the time of the fetch,
    // which cannot be written down here. Use_AppOpen_Ad changes without a RemoteConfig_ line.
    EXPECT_EQ(LinesWith({"Fetch ", "Remote data", "RemoteConfig_", "Custom Firebase"}),
              (std::vector<std::string>{
                  "Fetch completed successfully!",
                  LinesWith({"Remote data loaded and ready (last fetch time "})[0],
                  "RemoteConfig_TimerAdDelayFetched 5", "RemoteConfig_DelayBtwAdsFetched 7",
                  "RemoteConfig_ImmersiveBoardFetched False",
                  "RemoteConfig_InterPlayButtonAdFetched True",
                  "<color=green><b>Custom Firebase Fetched</b></color>"}));
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0].size(), 6u) << "the full map, unmatched keys too";
    EXPECT_EQ(handedOver[0]["nobody"], "3");
}

TEST_F(RemoteValuesTest, KeysReachEveryEntryWhoseNameContainsThem) {
    // The first three entries keep their default type, which is read as a number; only Greeting is
    // switched to a string.
    std::vector<FirebaseRemoteData> entries(4);
    entries[0].name = "Timer_Short";
    entries[1].name = "Timer_Long";
    entries[2].name = "timer_lower";
    entries[3].name = "Greeting";
    entries[3].type = DataType::STRING;
    std::vector<std::string> raised;
    // Records each raise, so the list shows the order and also an entry that was raised twice.
    for (FirebaseRemoteData& entry : entries)
        entry.onFetched.Add([&](FirebaseRemoteData& e) { raised.push_back(e.name); });
    // "Timer" is part of the first two names and sets both to 7. "Timer_Long" then matches only
    // the second entry, sets it to 3 and raises it again. "Greet" is enough to reach Greeting, and
    // "Unknown" reaches nothing.
    sdk::ConfigValueMap values{{"Timer", {"7.9", sdk::ValueSource::Remote}},
                               {"Timer_Long", {"3", sdk::ValueSource::Remote}},
                               {"", {"1", sdk::ValueSource::Remote}},
                               {"Greet", {"hello", sdk::ValueSource::Remote}},
                               {"Unknown", {"x", sdk::ValueSource::Remote}}};
    RemoteValueApplier::Apply(entries, values);
    EXPECT_EQ(entries[0].DefaultValue_Number, 7);
    EXPECT_EQ(entries[1].DefaultValue_Number, 3) << "the last key wins";
    EXPECT_EQ(entries[2].DefaultValue_Number, 0) << "matching is case-sensitive";
    EXPECT_EQ(entries[3].DefaultValue_String, "hello");
    EXPECT_EQ(raised,
              (std::vector<std::string>{"Timer_Short", "Timer_Long", "Timer_Long", "Greeting"}))
        << "an empty key names no entry";
}

// Fractions are cut toward zero, so -7.9 gives -7 where rounding down would give -8. Values beyond
// the int range stop at its limits, and NaN becomes 0. These need handling of their own because
// converting such a double straight to int is undefined in C++.
TEST_F(RemoteValuesTest, NumbersAreTruncatedAndSaturated) {
    struct Case {
        double value;
        int expected;
    } cases[] = {{7.9, 7},
                 {-7.9, -7},
                 {0.999, 0},
                 {1e20, INT_MAX},
                 {-1e20, INT_MIN},
                 {2147483647.5, INT_MAX},
                 {-2147483648.0, INT_MIN},
                 {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RemoteValueApplier::TruncateToInt(c.value), c.expected) << c.value;
}

struct FailedFetch {
    // Also becomes the test's name suffix, so it must be unique and consist of letters, digits or
    // underscores.
    const char* label;
    const char* outcome;     // remoteconfig.outcome
    const char* source;      // document text; null: no source at all
    const char* endLine;     // how the request ended
    const char* reasonLine;  // after "Firebase Local Json Activated"
};

class FailedFetchTest : public RemoteValuesTest,
                        public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetchTest, LeavesEveryDefault) {
    const FailedFetch& c = GetParam();
    sdk::SdkControls::Set("remoteconfig.outcome", c.outcome);
    // With a null source SetSource is not called by this test, which is the "nosource" case.
    if (c.source) UseSource(c.source);
    MakeScene();
    RunFetch();
    ExpectDefaults();
    // The event is raised after a failure as well, so listeners waiting for it still get to run.
    EXPECT_EQ(remoteInitialized, 1);
    std::vector<std::string> lines =
        LinesWith({"Fetch ", "Firebase Local Json", "Custom Firebase", "RemoteConfig_"});
    // The filter would also catch RemoteConfig_ and "Custom Firebase" lines, so exactly three
    // lines means that no handler logged a value and no success was reported.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.endLine);
    EXPECT_EQ(lines[1], "<color=red><b>Firebase Local Json Activated</b></color>");
    // Compares only the beginning, because the throttled line goes on after "until".
    EXPECT_EQ(lines[2].rfind(c.reasonLine, 0), 0u) << lines[2];
}

// The first three cases run a real fetch on a cut-off document, on an array instead of an object,
// and on no source. The other three force the outcome although the document is readable, so its
// timerAdDelay of 5 must not be applied. Only throttling has a reason line of its own.
INSTANTIATE_TEST_SUITE_P(
    Modes, FailedFetchTest,
    ::testing::Values(FailedFetch{"broken", "fetch", R"({"timerAdDelay": 5,)",
                                  "Fetch encountered an error.", "Fetch failed for unknown reason"},
                      FailedFetch{"array", "fetch", "[5]", "Fetch encountered an error.",
                                  "Fetch failed for unknown reason"},
                      FailedFetch{"nosource", "fetch", nullptr, "Fetch encountered an error.",
                                  "Fetch failed for unknown reason"},
                      FailedFetch{"error", "error", R"({"timerAdDelay": 5})",
                                  "Fetch encountered an error.", "Fetch failed for unknown reason"},
                      FailedFetch{"throttled", "throttled", R"({"timerAdDelay": 5})",
                                  "Fetch encountered an error.", "Fetch throttled until "},
                      FailedFetch{"cancelled", "cancelled", R"({"timerAdDelay": 5})",
                                  "Fetch canceled.", "Fetch failed for unknown reason"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RemoteValuesTest, APendingFetchAppliesNothingAndRaisesNothing) {
    sdk::SdkControls::Set("remoteconfig.outcome", "pending");
    UseSource(R"({"timerAdDelay": 5})");
    MakeScene();
    // Uses RunStartUp and a fixed time instead of RunFetch, whose wait would run to its limit
    // because the event never comes.
    RunStartUp();
    Advance(3.0f);
    ExpectDefaults();
    EXPECT_EQ(remoteInitialized, 0);
    EXPECT_TRUE(log().Contains("Latest Fetch call still pending."));
}

TEST_F(RemoteValuesTest, AValueOfTheWrongTypeStopsTheWalkKeepingWhatCameBefore) {
    // The values are applied one after another: 9 is taken, "soon" cannot become a number and ends
    // the walk, so immersiveBoard is never reached and stays true.
    UseSource(R"({"timerAdDelay": 9, "delayBtwAds": "soon", "immersiveBoard": false})");
    MakeScene();
    RunFetch();
    EXPECT_EQ(FbRemoteValues::timerAdDelay, 9);
    EXPECT_EQ(FbRemoteValues::delayBtwAds, 5);
    EXPECT_TRUE(FbRemoteValues::immersiveBoard);
    EXPECT_TRUE(log().Contains("Remote value 'soon' is not a number"));
    EXPECT_TRUE(log().Contains(
        "<color=red><b>Firebase Local Json Activated Reason:Remote value 'soon' is not a "
        "number</b></color>"));
    EXPECT_FALSE(log().Contains("Custom Firebase Fetched"));
    // A walk that stopped early still ends with the event, raised once.
    EXPECT_EQ(remoteInitialized, 1);
}

TEST_F(RemoteValuesTest, DeviceSettingsEntriesCarryThePackagedRulesAndTakeFetchedOnes) {
    UseSource(R"({"Device_Settings": {"platform": "Ios"}, "LowEndDevices": {"Devices": []}})");
    withDeviceSettings = true;
    MakeScene();
    auto* settings = services->GetComponent<DeviceSettingsManager>();
    ASSERT_TRUE(settings->adsSettings);
    // The device entries are expected in remote_Data after this step; before a fetch they hold the
    // packaged texts as defaults.
    Step();
    ASSERT_EQ(manager->remote_Data.size(), 11u);
    const FirebaseRemoteData& rules = manager->remote_Data[9];
    EXPECT_EQ(rules.name, "Device_Settings");
    EXPECT_EQ(rules.type, DataType::JSON);
    EXPECT_EQ(rules.DefaultValue_Json, settings->adsSettings->DeviceSettingsJsonText());
    EXPECT_EQ(manager->remote_Data[10].name, "LowEndDevices");
    EXPECT_EQ(manager->remote_Data[10].DefaultValue_Json,
              settings->adsSettings->LowEndDevicesJsonText());
    EXPECT_TRUE(log().Contains("Defaul Device Json Settings {"));
    EXPECT_TRUE(log().Contains("Defaul Low End Json Settings {"));

    RunFetch();
    // The fetched object is kept as compact JSON, so the space after the colon in the source is
    // gone.
    EXPECT_EQ(settings->deviceSettingsJson, R"({"platform":"Ios"})");
    EXPECT_TRUE(
        log().Contains("<color=green><b>Android Ads Settings Fetched Sucessfully Data: "
                       R"({"platform":"Ios"}</b></color>)"));
    EXPECT_TRUE(
        log().Contains("Low End Devices Ads Settings Fetched Sucessfully Data: "
                       R"({"Devices":[]})"));
}

// The tiers are applied when the ad service starts, which a fetch usually follows: a fetched
// rule document is kept and counts from the next launch. One that cannot be read is not kept.
TEST_F(RemoteValuesTest, AFetchedDeviceSettingsDocumentIsKeptForTheNextLaunch) {
    // Written without spaces because the stored text is the compact form; a spaced version would
    // not compare equal.
    const std::string rules = R"({"allDevicesSettings":{"banner":false}})";
    UseSource(R"({"Device_Settings": )" + rules + "}");
    withDeviceSettings = true;
    MakeScene();
    RunFetch();
    EXPECT_EQ(engine::Prefs::GetString(DeviceSettingsManager::kRemoteSettingsKey), rules);

    // A second component in the same process plays the next launch. No fetch is run for it, so the
    // rules it applies can come only from the stored text.
    auto* nextLaunch = Make("Next Launch")->AddComponent<DeviceSettingsManager>();
    nextLaunch->ApplyDeviceSettings();
    EXPECT_EQ(nextLaunch->deviceSettingsJson, rules);
    EXPECT_FALSE(AdConstants::showBannerAd);

    // An unreadable document must be refused before it overwrites the good one in Prefs.
    nextLaunch->TakeRemoteSettings("{oops");
    EXPECT_EQ(engine::Prefs::GetString(DeviceSettingsManager::kRemoteSettingsKey), rules);
    EXPECT_TRUE(log().Contains("Remote device settings are not readable"));
}

// An exception escaping the fetch's coroutine would end the program; it is logged instead.
TEST_F(RemoteValuesTest, AnExceptionDuringTheFetchIsLoggedAndTheGameGoesOn) {
    UseSource(R"({"timerAdDelay": 5})");
    MakeScene();
    // The values are already applied when this event is raised, so timerAdDelay is 5 in spite of
    // the throw.
    manager->OnRemoteConfigInitialized.Add([] { throw std::runtime_error("listener broke"); });
    RunFetch();
    EXPECT_EQ(FbRemoteValues::timerAdDelay, 5);
    EXPECT_TRUE(log().Contains("listener broke"));
    Advance(1.0f);  // still running
}

TEST_F(RemoteValuesTest, WithoutAnAdsSettingsAssetNoDeviceEntryIsAdded) {
    MakeManager();
    // Cleared before the step in which the component would add its entries. MakeManager alone adds
    // none of the game's entries, so the list must be completely empty.
    services->AddComponent<DeviceSettingsManager>()->adsSettings = nullptr;
    Step();
    EXPECT_TRUE(manager->remote_Data.empty());
}

}  // namespace
}  // namespace analytics_testing
