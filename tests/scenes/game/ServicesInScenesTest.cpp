// The services as the scenes carry them: the second network's banners, the no-internet watch, the
// country lookup and the in-world ad board, each driven through the stand-ins' controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/CurlWebClient.h"
#endif
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Alert.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "scenes/game/GameScenes.h"
#include "sdk/core/SdkControls.h"
#include "sdk/nativeads/NativeAdBoard.h"
#include "sdk/nativeads/NativeAdsControls.h"
#include "sdk/net/NetControls.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdmobManager.h"
#include "services/net/CountryChecker.h"
#include "services/net/InternetCheck.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SourceAssets.h"

namespace {

using CountryCheck::CountryChecker;

// Tests start with nothing loaded: the build list's scenes are registered under their names,
// preferences live in memory, and the scripted reachability and web clients take the place of real
// ones, so a test sets its controls first and then chooses which scene to open.
class ServicesInScenesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(engine::testing::SourceAssets());
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
        engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
        // Both groups of controls are declared before the reset, so the reset runs with the
        // network and native ad controls already known.
        sdk::net::DeclareControls();
        sdk::nativeads::DeclareControls();
        sdk::SdkControls::ResetToDefaults();
        // The flag is static and outlives a scene, so it is cleared here; otherwise a true left by
        // one test could satisfy the check in the loopback test.
        CountryChecker::russiaCountry = false;
        for (const engine::SceneEntry& entry : GameBuildList())
            AddScene(entry.name, entry.build);
    }
    void TearDown() override {
        // The engine's own teardown goes first, while the controls and the installed platform
        // pieces are still in place; only then are those put back.
        EngineTest::TearDown();
        sdk::SdkControls::ResetToDefaults();
        engine::Platform::Reset();
    }

    // The title is compared as well, so a different dialog that happens to be up does not count as
    // the offline alert.
    static bool NoInternetAlertIsUp() {
        engine::AlertDialog* alert = engine::Alert::Current();
        return alert != nullptr && alert->title == "No Internet Connection";
    }
    // The services object is found through the InternetCheck it carries rather than by name; the
    // result is null when no such component is in the world.
    static engine::GameObject* Services() {
        InternetCheck* watch = engine::World::Current().FindObjectOfType<InternetCheck>();
        return watch ? &watch->gameObject() : nullptr;
    }
    // The game scene, with the services of the loader that came first.
    void OpenTheGameScene() {
        // Scene 0 runs for two frames before scene 2 replaces it, and the wait ends once
        // GameManager has set its instance. A failed ASSERT in here leaves only this helper, not
        // the calling test.
        world().LoadScene(0);
        Step(2);
        world().LoadScene(2);
        ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
    }
};

TEST_F(ServicesInScenesTest, TheServicesObjectCarriesTheBannersTheWatchAndTheCountryLookup) {
    world().LoadScene(0);
    Step(2);
    engine::GameObject* services = Services();
    ASSERT_NE(services, nullptr);
    auto* collapsible = services->GetComponent<AdmobAds>();
    ASSERT_NE(collapsible, nullptr);
    // Three checks guard the shipped ad setup: test ads are off, the unit id is the configured
    // one, and that id differs from the test unit, so a configuration still holding the test id
    // fails as well.
    EXPECT_FALSE(collapsible->testAds);
    EXPECT_EQ(collapsible->adUnitId, AdmobAds::ConfiguredAdUnitId());
    EXPECT_NE(collapsible->adUnitId, AdmobAds::TestCollapsibleAdUnitId());
    EXPECT_NE(services->GetComponent<CountryChecker>(), nullptr);

    AdmobManager* top = AdmobManager::instance.get();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->testMode);
    // The banner checks below need the splash to be over, so the test first waits, for up to 5 s,
    // until the main menu is the active scene.
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0f));
    EXPECT_TRUE(log().Contains("Admob Ads Initialized")) << "the splash shows the top banner";
    EXPECT_EQ(top->bannerView, nullptr) << "and it goes with the splash";
}

// Offline, the alert is up at once and comes back each time it is closed; online again, closing
// it ends it and the watch goes on.
TEST_F(ServicesInScenesTest, OfflineTheNoInternetAlertReturnsAfterItIsClosed) {
    // Reachability is switched off before the scene loads, so the watch finds the network gone
    // from its first look.
    sdk::SdkControls::Set("net.reachability", "off");
    world().LoadScene(0);
    Step(3);
    ASSERT_TRUE(NoInternetAlertIsUp());
    EXPECT_EQ(log().Count("No internet connection"), 1);
    // No frame is stepped between this call and the next check, so the alert has to be back by the
    // time Close returns, with a second log line to match.
    engine::Alert::Current()->Close();
    EXPECT_TRUE(NoInternetAlertIsUp());
    EXPECT_EQ(log().Count("No internet connection"), 2);

    sdk::SdkControls::Set("net.reachability", "on");
    // The alert raised while offline is still up after the switch to online; it takes this Close
    // to end it. The 60 frames that follow show that it stays away, and the log count stays at 2.
    engine::Alert::Current()->Close();
    Step(60);
    EXPECT_EQ(engine::Alert::Current(), nullptr);
    EXPECT_EQ(log().Count("No internet connection"), 2);
    sdk::SdkControls::Set("net.reachability", "off");
    Step(2);
    EXPECT_TRUE(NoInternetAlertIsUp()) << "the watch still runs";
}

// The browser build has no libcurl client (its own, fetch-based one is not driven under node).
#ifndef __EMSCRIPTEN__
TEST_F(ServicesInScenesTest, ALoopbackCountryServerAnsweringRUSetsTheFlag) {
    // Replaces the scripted client from SetUp with the libcurl one, so a real HTTP request is
    // made, answered by the local server below.
    engine::Platform::Install(std::make_unique<engine::CurlWebClient>());
    engine::testing::LocalHttpServer server;
    // The body ends in a newline, and the country must be recognised all the same.
    server.Route("/country", {200, "RU\n"});
    sdk::SdkControls::Set("net.country_endpoint", server.Url("/country"));
    world().LoadScene(0);
    // The request runs in real time, not in the frames' simulated time, so the limit is taken from
    // the steady clock. Each turn steps one frame and then sleeps 1 ms to give the transfer time;
    // if 20 s pass, the checks below report the failure.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log().Contains("My country is Russia") && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(CountryChecker::russiaCountry);
    EXPECT_TRUE(log().Contains("Current country: RU"));
    EXPECT_EQ(server.requests(), 1);
}
#endif

// Walking to the shop corner brings the doorkeeper near the board: it fetches, draws its ad and
// its revenue reaches attribution; 15 s after he has walked away it may fetch again.
TEST_F(ServicesInScenesTest, TheBoardFetchesWhenTheDoorkeeperComesNearAndReportsItsRevenue) {
    // Opened before the scene loads, so the journal is in place before any revenue can be
    // recorded.
    sdk::testing::JournalFile journal;
    OpenTheGameScene();
    auto* board = world().FindObjectOfType<sdk::nativeads::NativeAdBoard>();
    ASSERT_NE(board, nullptr);
    // The player's root is reached by going up from the camera to the PlayerInteraction above it;
    // moving that transform moves the player.
    engine::Transform& player = GameManager::instance->playerCamera->gameObject()
                                    .GetComponentInParent<PlayerInteraction>()
                                    ->transform();
    engine::Vector3 counter = player.position();
    Advance(2.0f);
    EXPECT_EQ(board->fetches(), 0) << "not from the counter";

    // The player is set down at the corner in one jump, and the fetch must follow from being near,
    // since the test never calls Fetch itself here.
    player.setPosition({-3.6f, 0.0f, -3.6f});
    ASSERT_TRUE(RunUntil([&] { return board->hasAd(); }, 3.0f));
    EXPECT_EQ(board->fetches(), 1);
    EXPECT_TRUE(log().Contains("Ad impression event received!"));
    // The paid value counts millionths of the currency unit: 2500 / 1,000,000 = 0.0025 USD, which
    // is the figure expected in the revenue line below.
    EXPECT_TRUE(log().Contains("Immersive view paid 2500 USD."));
    EXPECT_TRUE(log().Contains("AdRevenue Event: Revenue = 0.0025USD"));
    std::vector<nlohmann::ordered_json> records = journal.Records();
    // Reading with an empty default lets records without a service or source field simply fail to
    // match instead of throwing.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.value("service", "") == "attribution" &&
               record.value("source", "") == "admob_sdk";
    })) << "the revenue reaches attribution";

    player.setPosition(counter);
    // 14 s after leaving the board is still unarmed; another 1.5 s makes 15.5 s, just past the 15
    // s wait, and the reset line must be in the log.
    Advance(14.0f);
    EXPECT_FALSE(board->fetchConditionArmed());
    Advance(1.5f);
    EXPECT_TRUE(log().Contains("ResetTriggerByColliderAdFetchCondition"));
    player.setPosition({-3.6f, 0.0f, -3.6f});
    ASSERT_TRUE(RunUntil([&] { return board->fetches() == 2; }, 2.0f));
}

TEST_F(ServicesInScenesTest, WithoutFillTheBoardKeepsItsPoster) {
    // The result of Set is asserted, because with the control not taken the board could fill and
    // the test would be about something else.
    ASSERT_TRUE(sdk::SdkControls::Set("ads.native.fill", "0"));
    OpenTheGameScene();
    auto* board = world().FindObjectOfType<sdk::nativeads::NativeAdBoard>();
    ASSERT_NE(board, nullptr);
    // Fetch is called directly, with no walk to the corner. The attempt still counts as one fetch
    // although no ad comes of it.
    board->Fetch();
    Advance(2.0f);
    EXPECT_EQ(board->fetches(), 1);
    EXPECT_FALSE(board->hasAd());
    EXPECT_FALSE(log().Contains("Immersive view paid"));
}

}  // namespace
