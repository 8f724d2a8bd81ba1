/*
 * Fetches remote values over real HTTP, from a loopback server owned by the fixture through the
 * curl client. A test first routes a path and then calls Fetch, which sets the source, starts the
 * task and steps frames until it ends. The result is checked both in the returned outcome and in
 * the state that RemoteConfig keeps, which is why the fixture resets that state before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/CurlWebClient.h"
#include "engine/platform/Platform.h"
#include "sdk/core/SdkControls.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/support/EngineTest.h"

// The web client's own loopback test server; one copy of it serves both suites.
#include "tests/support/LocalHttpServer.h"

namespace sdk {
namespace {

class RemoteConfigWebTest : public engine::testing::EngineTest {
protected:
    RemoteConfigWebTest() {
        SdkControls::ResetToDefaults();
        RemoteConfig::Reset();
        engine::Platform::Install(std::make_unique<engine::CurlWebClient>());
    }
    ~RemoteConfigWebTest() override { engine::Platform::Reset(); }

    // The real client answers in wall-clock time, so frames wait a little for it.
    FetchOutcome Fetch(const std::string& url) {
        std::string error;
        EXPECT_TRUE(RemoteConfig::SetSource(url, error)) << error;
        engine::Task<FetchOutcome> fetch = RemoteConfig::FetchAsync(0.0);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop is bounded by real time, not game time, so a fetch that never answers ends the
        // test after 20 seconds instead of hanging it.
        while (!fetch.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(fetch.IsDone());
        // After a timeout the task has no result to read, so a default outcome is returned and the
        // failure above stands.
        return fetch.IsDone() ? fetch.Result() : FetchOutcome{};
    }

    engine::testing::LocalHttpServer server;
};

TEST_F(RemoteConfigWebTest, ValuesComeFromAWebAddress) {
    server.Route("/values.json", {200, R"({"timerAdDelay": 5})"});
    FetchOutcome outcome = Fetch(server.Url("/values.json"));
    EXPECT_FALSE(outcome.faulted()) << outcome.error;
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(RemoteConfigWebTest, AnErrorStatusOrABrokenBodyFails) {
    // The body is valid on purpose: the status alone must make this fetch fail.
    server.Route("/missing.json", {404, R"({"timerAdDelay": 5})"});
    server.Route("/broken.json", {200, "<html>"});
    EXPECT_NE(Fetch(server.Url("/missing.json")).error.find("HTTP error 404"), std::string::npos);
    EXPECT_NE(Fetch(server.Url("/broken.json")).error.find("not valid JSON"), std::string::npos);
    EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_FALSE(log().Contains(server.Url(""))) << "addresses may carry keys";
}

}  // namespace
}  // namespace sdk
