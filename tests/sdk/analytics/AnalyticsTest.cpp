/*
 * Drives the analytics, crash-reporting and engine-analytics calls and judges them by what reaches
 * the event journal and the log. The dependency check comes first in the tests that log events:
 * until it has answered Available, events are dropped, so those tests run Check before LogEvent.
 * SdkControls values stand in for the service's moods, such as its latency or a failure, and are
 * set before the call they should affect. The last tests turn to the journal itself: no path,
 * rotation at the size limit, and a path that cannot be written.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/analytics/SdkError.h"
#include "sdk/core/SdkControls.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"

namespace sdk {
namespace {

class AnalyticsTest : public engine::testing::EngineTest {
protected:
    // The SDK state is static and outlives a test, so it is cleared here. Resetting the controls
    // matters as much as declaring them, because a repeated declaration leaves a control as it
    // was. The journal member is constructed before this body runs, so its path is already in
    // place.
    AnalyticsTest() {
        SdkControls::ResetToDefaults();
        Analytics::Reset();
        CrashReporter::Reset();
        Analytics::DeclareControls();
    }

    // Runs the dependency check to its answer.
    DependencyCheck Check() {
        // The answer is delivered by later frames, so the task is polled while the engine is
        // stepped, for at most 5 seconds.
        engine::Task<DependencyCheck> check = Analytics::CheckAndFixDependenciesAsync();
        EXPECT_FALSE(check.IsDone()) << "the answer never comes inside the call";
        EXPECT_TRUE(RunUntil([&] { return check.IsDone(); }, 5.0f));
        return check.Result();
    }

    testing::JournalFile journal;
};

TEST_F(AnalyticsTest, DependencyCheckAnswersAfterItsLatency) {
    SdkControls::Set("analytics.latency", "0.5");
    engine::Task<DependencyCheck> check = Analytics::CheckAndFixDependenciesAsync();
    // 0.45 s is still short of the 0.5 s latency; the next 0.1 s brings the total to 0.55 s and
    // passes it.
    Advance(0.45f);
    EXPECT_FALSE(check.IsDone());
    Advance(0.1f);
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Result().status, DependencyStatus::Available);
    EXPECT_TRUE(check.Result().error.empty());
    EXPECT_TRUE(Analytics::isAvailable());
    EXPECT_EQ(Analytics::DefaultApp().name, "[DEFAULT]");
}

TEST_F(AnalyticsTest, UnavailableOrFailedCheckLeavesTheSdkUnusable) {
    struct Case {
        const char* control;
        // Chooses both the value set and the outcome expected: analytics.available=0 gives
        // Unavailable with no error text, analytics.check_error=1 gives Unavailable with one.
        bool expectError;
    } cases[] = {{"analytics.available", false}, {"analytics.check_error", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Analytics::Reset();
        // Without this the second case would still run with analytics.available at 0 and could not
        // show that the error alone makes the SDK unusable.
        SdkControls::ResetToDefaults();
        SdkControls::Set(c.control, c.expectError ? "1" : "0");
        DependencyCheck result = Check();
        EXPECT_EQ(result.status, DependencyStatus::Unavailable);
        EXPECT_EQ(!result.error.empty(), c.expectError);
        EXPECT_FALSE(Analytics::isAvailable());
        EXPECT_THROW(Analytics::DefaultApp(), SdkError);
        Analytics::LogEvent("MainMenu");
        EXPECT_TRUE(log().Contains("Analytics event MainMenu dropped"));
    }
    // The journal is shared by both cases, so one pass at the end covers both dropped events.
    for (const std::string& name : journal.Names())
        EXPECT_NE(name, "analytics:MainMenu");
}

TEST_F(AnalyticsTest, EventsLandInTheJournalWithTheirParameters) {
    Check();
    Analytics::LogEvent("Level_3_Completed");
    Analytics::LogEvent(
        "ad_impression",
        {{"ad_source", std::string("house")}, {"value", 0.25}, {"count", int64_t{2}}});
    auto records = journal.Records();
    ASSERT_GE(records.size(), 3u);
    // Counted from the end, so records written by the dependency check do not shift the two events
    // under test.
    const auto& level = records[records.size() - 2];
    EXPECT_EQ(level["service"], "analytics");
    EXPECT_EQ(level["event"], "Level_3_Completed");
    // The key is left out altogether for an event without parameters. It is tested with contains
    // because reading a missing key through a const json reference is undefined.
    EXPECT_FALSE(level.contains("params"));
    EXPECT_TRUE(level["at"].is_string());
    const auto& impression = records.back();
    EXPECT_EQ(impression["params"]["ad_source"], "house");
    EXPECT_EQ(impression["params"]["value"], 0.25);
    EXPECT_EQ(impression["params"]["count"], 2);
}

TEST_F(AnalyticsTest, InvalidNamesAreDroppedAndEventErrorsThrow) {
    Check();
    // The edges of a valid name: 40 characters pass and 41 fail, the first must be a letter, so a
    // digit or an underscore there is refused, and spaces and dashes are refused further on.
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {{"Person_30_ReJected", true},  {"a", true},          {std::string(40, 'x'), true},
                 {std::string(41, 'x'), false}, {"", false},          {"1st_event", false},
                 {"_private", false},           {"has space", false}, {"dash-name", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Analytics::IsValidName(c.name), c.valid) << "'" << c.name << "'";

    // Taken after the check, whose own records must not count. One bad parameter name drops the
    // whole event, so neither call may add a record, and each logs one line with "invalid".
    size_t before = journal.Records().size();
    Analytics::LogEvent("has space");
    Analytics::LogEvent("ok", {{"bad name", std::string("x")}});
    EXPECT_EQ(journal.Records().size(), before);
    EXPECT_EQ(log().Count("invalid"), 2);

    SdkControls::Set("analytics.event_error", "1");
    EXPECT_THROW(Analytics::LogEvent("MainMenu"), SdkError);
}

// Check is never run here: these records do not wait for the dependency check. Consent for two
// types makes one record, and the engine event with an empty name makes none, which leaves exactly
// three.
TEST_F(AnalyticsTest, ConsentCrashReporterAndEngineEventsAreRecorded) {
    EXPECT_EQ(Analytics::consent(ConsentType::AdStorage), ConsentStatus::Denied);
    Analytics::SetConsent({{ConsentType::AdStorage, ConsentStatus::Granted},
                           {ConsentType::AdPersonalization, ConsentStatus::Denied}});
    EXPECT_EQ(Analytics::consent(ConsentType::AdStorage), ConsentStatus::Granted);
    EXPECT_EQ(Analytics::consent(ConsentType::AdPersonalization), ConsentStatus::Denied);
    CrashReporter::setCollectionEnabled(true);
    EXPECT_TRUE(CrashReporter::collectionEnabled());
    EXPECT_EQ(EngineAnalytics::CustomEvent("Ads_Analysis", {{"1.0.0", "ad_banner"}}),
              EngineAnalyticsResult::Ok);
    EXPECT_EQ(EngineAnalytics::CustomEvent("", {}), EngineAnalyticsResult::InvalidData);

    auto records = journal.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["consent"]["ad_storage"], "granted");
    EXPECT_EQ(records[0]["consent"]["ad_personalization"], "denied");
    EXPECT_EQ(records[1]["service"], "crash_reporter");
    EXPECT_EQ(records[1]["enabled"], true);
    EXPECT_EQ(records[2]["service"], "engine");
    EXPECT_EQ(records[2]["params"]["1.0.0"], "ad_banner");
}

// Records reads the fixture's own file whatever path the journal has, so an event written there in
// spite of the empty path would be found.
TEST_F(AnalyticsTest, WithoutAJournalPathNothingIsWritten) {
    std::string path = EventJournal::path();
    EventJournal::SetPath({});
    Check();
    Analytics::LogEvent("MainMenu");
    EventJournal::SetPath(path);
    EXPECT_TRUE(journal.Records().empty());
}

// A run of any length keeps at most two files of about kRotateBytes: the newest lines in the
// journal itself, the ones before in "<journal>.1", every line whole.
TEST_F(AnalyticsTest, TheJournalRotatesAtItsLimitAndKeepsTwoFiles) {
    std::string older = EventJournal::path() + EventJournal::kOlderSuffix;
    const std::string padding(200, 'p');
    // Reckoned at 300 bytes a line, this writes about three times the limit, enough to rotate more
    // than once and push the oldest lines out.
    const int events = 3 * EventJournal::kRotateBytes / 300;
    for (int i = 0; i < events; ++i)
        EventJournal::Append("analytics", "Event_" + std::to_string(i), {{"padding", padding}});

    EXPECT_LE(std::filesystem::file_size(EventJournal::path()), EventJournal::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), EventJournal::kRotateBytes);
    // A lower bound as well, so that a journal rotating far too early fails.
    EXPECT_GT(std::filesystem::file_size(older), EventJournal::kRotateBytes * 3 / 4);
    std::vector<nlohmann::ordered_json> newest = journal.Records();
    std::vector<nlohmann::ordered_json> before = EventJournal::Read(older);
    ASSERT_FALSE(newest.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(newest.back()["event"], "Event_" + std::to_string(events - 1));
    // Skips the six characters of "Event_" to get the number: if the older file ends with
    // Event_41, the newer must begin with Event_42, so no line is lost or doubled at the seam.
    std::string lastBefore = before.back()["event"];
    EXPECT_EQ(newest.front()["event"],
              "Event_" + std::to_string(std::stoi(lastBefore.substr(6)) + 1));
    // The fixture removes only the journal itself, not the rotated file.
    std::filesystem::remove(older);
}

TEST_F(AnalyticsTest, UnwritableJournalWarnsOnce) {
    EventJournal::SetPath("/nonexistent-folder/events.jsonl");
    CrashReporter::setCollectionEnabled(true);
    CrashReporter::setCollectionEnabled(false);
    EXPECT_EQ(log().Count("Analytics events cannot be written"), 1);
}

}  // namespace
}  // namespace sdk
