/*
 * Takes remote configuration from choosing a source, through fetching, to activating the values. A
 * fetch only stores what it read; AllValues changes when ActivateAsync runs, and a failed or
 * cancelled fetch leaves the active values alone. Fetches and activations are tasks that finish in
 * later frames, so the fixture's helpers step the engine until they are done. Controls set the
 * latency and choose how a fetch ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "sdk/core/SdkControls.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempPath.h"

namespace sdk {
namespace {

class RemoteConfigTest : public engine::testing::EngineTest {
protected:
    RemoteConfigTest() {
        SdkControls::ResetToDefaults();
        RemoteConfig::Reset();
        RemoteConfig::DeclareControls();
        folder_ = engine::testing::UniqueTempPath("doorkeeper-remoteconfig");
        std::filesystem::create_directories(folder_);
    }
    ~RemoteConfigTest() override { std::filesystem::remove_all(folder_); }

    std::string WriteSource(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder_ / name;
        // Replaces a file of the same name, so a test can change the contents behind a source
        // already chosen.
        std::ofstream(path) << text;
        return path.string();
    }
    void UseSource(const std::string& text) {
        std::string error;
        // A fatal assertion needs a function returning void, and it leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(RemoteConfig::SetSource(WriteSource("values.json", text), error)) << error;
    }
    // The default of 0 accepts no cached result, so the source is read again. Info must say
    // Pending as soon as the call returns.
    FetchOutcome Fetch(double cacheExpiration = 0.0) {
        engine::Task<FetchOutcome> fetch = RemoteConfig::FetchAsync(cacheExpiration);
        EXPECT_FALSE(fetch.IsDone());
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Pending);
        EXPECT_TRUE(RunUntil([&] { return fetch.IsDone(); }, 5.0f));
        // If the time ran out, an empty outcome is returned in place of a result that does not
        // exist.
        return fetch.IsDone() ? fetch.Result() : FetchOutcome{};
    }
    bool Activate() {
        engine::Task<bool> activation = RemoteConfig::ActivateAsync();
        RunUntil([&] { return activation.IsDone(); }, 1.0f);
        return activation.Result();
    }

    std::filesystem::path folder_;
    testing::JournalFile journal;
};

TEST_F(RemoteConfigTest, SourcesAreWebAddressesOrReadableFiles) {
    std::string file = WriteSource("ok.json", "{}");
    // Plain http is taken only for the local machine, and the whole host has to match: text before
    // an @ is not the host, and a longer name that merely begins with the local address is
    // refused. The scheme may be in capitals. A missing host, a space, a missing file and a folder
    // are refused too.
    struct Case {
        std::string source;
        bool accepted;
    } cases[] = {{"https://config.example/values.json", true},
                 {"HTTP://127.0.0.1:8080/v", true},
                 {"http://localhost/v", true},
                 {"http://[::1]:81/v", true},
                 {"http://config.example/values.json", false},
                 {"http://127.0.0.1@config.example/v", false},
                 {"http://127.0.0.1.example/v", false},
                 {file, true},
                 {"", false},
                 {"ftp://example.org/v.json", false},
                 {"https://", false},
                 {"https:///path", false},
                 {"https://exa mple.org/", false},
                 {(folder_ / "missing.json").string(), false},
                 {folder_.string(), false}};
    for (const Case& c : cases) {
        // Clears the source accepted in an earlier case, so a refused one must leave it empty.
        RemoteConfig::Reset();
        std::string error;
        EXPECT_EQ(RemoteConfig::SetSource(c.source, error), c.accepted) << c.source;
        EXPECT_EQ(RemoteConfig::source(), c.accepted ? c.source : "");
        if (!c.accepted) {
            EXPECT_NE(error.find("--remote-config: '" + c.source + "'"), std::string::npos);
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST_F(RemoteConfigTest, FetchedValuesBecomeActiveOnlyWhenActivated) {
    SdkControls::Set("remoteconfig.latency", "0.5");
    UseSource(R"({"timerAdDelay": 5, "immersiveBoard": false})");
    auto before = engine::Time::Now();
    FetchOutcome outcome = Fetch();
    EXPECT_FALSE(outcome.faulted());
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_GE(engine::Time::CurrentClock().unscaledTime, 0.5);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GE(RemoteConfig::Info().fetchTime, before);
    // The fetch has succeeded, yet nothing is active before Activate.
    EXPECT_TRUE(RemoteConfig::AllValues().empty());

    EXPECT_TRUE(Activate());
    ASSERT_EQ(RemoteConfig::AllValues().size(), 2u);
    // Values keep the order of the source file; sorted by name, immersiveBoard would come first.
    EXPECT_EQ(RemoteConfig::AllValues()[0].first, "timerAdDelay");
    EXPECT_FALSE(Activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, ABrokenOrMissingSourceFailsAndKeepsTheActiveValues) {
    UseSource(R"({"timerAdDelay": 5})");
    Fetch();
    Activate();
    struct Case {
        const char* label;
        std::string contents;  // empty: the file is removed after it was chosen
    } cases[] = {{"broken", "{\"timerAdDelay\": "}, {"not an object", "[5]"}, {"gone", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The chosen path is rewritten without calling SetSource again, so the damage is first met
        // by the fetch. An empty text stands for the missing file: it is written as an empty
        // object and then removed.
        std::string path = WriteSource("values.json", c.contents.empty() ? "{}" : c.contents);
        if (c.contents.empty()) std::filesystem::remove(path);
        FetchOutcome outcome = Fetch();
        EXPECT_TRUE(outcome.faulted());
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_FALSE(Activate());
        ASSERT_EQ(RemoteConfig::AllValues().size(), 1u);
        EXPECT_EQ(RemoteConfig::AllValues()[0].second.StringValue(), "5");
    }
}

TEST_F(RemoteConfigTest, WithoutASourceTheFetchFails) {
    FetchOutcome outcome = Fetch();
    // The lack of a source is reported through the task like other failures, after the usual
    // Pending state.
    EXPECT_NE(outcome.error.find("No remote-configuration source"), std::string::npos);
    EXPECT_TRUE(log().Contains("Remote config fetch failed"));
}

TEST_F(RemoteConfigTest, ControlsChooseHowTheFetchEnds) {
    UseSource(R"({"timerAdDelay": 5})");
    struct Case {
        const char* outcome;
        bool faulted;
        bool cancelled;
        LastFetchStatus status;
        FetchFailureReason reason;
    } cases[] = {
        {"error", true, false, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttled", true, false, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {"cancelled", false, true, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"pending", false, false, LastFetchStatus::Pending, FetchFailureReason::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Resetting also drops the source, which is why it is chosen again for each outcome.
        RemoteConfig::Reset();
        UseSource(R"({"timerAdDelay": 5})");
        SdkControls::Set("remoteconfig.outcome", c.outcome);
        FetchOutcome outcome = Fetch();
        EXPECT_EQ(outcome.faulted(), c.faulted);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, c.status);
        EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, c.reason);
        EXPECT_FALSE(Activate());
        EXPECT_TRUE(RemoteConfig::AllValues().empty());
    }
}

TEST_F(RemoteConfigTest, AThrottledClientLearnsWhenItMayFetchAgain) {
    UseSource("{}");
    SdkControls::Set("remoteconfig.outcome", "throttled");
    SdkControls::Set("remoteconfig.throttle_seconds", "120");
    Fetch();
    auto wait = RemoteConfig::Info().throttledEndTime - engine::Time::Now();
    // The tolerance covers the time between the fetch's answer and this reading of the clock.
    EXPECT_NEAR(std::chrono::duration<double>(wait).count(), 120.0, 0.1);
}

TEST_F(RemoteConfigTest, ASilentServiceNeverAnswers) {
    UseSource("{}");
    SdkControls::Set("remoteconfig.outcome", "silent");
    // Called directly, since the Fetch helper expects an answer within 5 seconds.
    engine::Task<FetchOutcome> fetch = RemoteConfig::FetchAsync(0.0);
    Advance(30.0f);
    EXPECT_FALSE(fetch.IsDone());
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Pending);
}

TEST_F(RemoteConfigTest, AFreshCacheAnswersWithoutReadingTheSource) {
    UseSource(R"({"timerAdDelay": 5})");
    Fetch();
    Activate();
    UseSource(R"({"timerAdDelay": 9})");
    // The last fetch is moments old, well within 3600 s, so it answers from the cache and the 9
    // now in the file is not seen until a fetch with expiration 0.
    EXPECT_FALSE(Fetch(3600.0).faulted());
    EXPECT_FALSE(Activate()) << "the cached fetch brought nothing new";
    Fetch(0.0);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(RemoteConfig::AllValues()[0].second.StringValue(), "9");
}

}  // namespace
}  // namespace sdk
