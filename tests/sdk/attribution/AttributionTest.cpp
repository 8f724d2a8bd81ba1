/*
 * Checks that attribution and install tracking record nothing until they have started with a token
 * or connected with a key, and what they record from then on. Each test first makes the calls in
 * the unready state and expects an empty journal, then goes through the working path and counts
 * the records exactly, so a call held back and replayed later would show.
 */
#include <gtest/gtest.h>

#include "sdk/attribution/Attribution.h"
#include "sdk/attribution/AttributionStarter.h"
#include "sdk/attribution/InstallTracking.h"
#include "tests/sdk/analytics/JournalFile.h"
#include "tests/support/EngineTest.h"

namespace sdk {
namespace {

class AttributionTest : public engine::testing::EngineTest {
protected:
    AttributionTest() {
        Attribution::Reset();
        InstallTracking::Reset();
    }
    testing::JournalFile journal;
};

TEST_F(AttributionTest, RevenueCountsOnlyOnceStartedWithAToken) {
    EXPECT_FALSE(Attribution::Start({"", AttributionEnvironment::Production}));
    EXPECT_TRUE(log().Contains("Attribution SDK not started: the app token is empty"));
    Attribution::TrackAdRevenue({"admob_sdk", 0.0025f, "USD"});
    EXPECT_TRUE(journal.Records().empty());

    // Adding the component is enough to start the SDK; no frame is stepped before isStarted is
    // asserted.
    auto* starter = Make("Attribution")->AddComponent<AttributionStarter>();
    EXPECT_FALSE(starter->appToken.empty()) << "taken from the configuration";
    ASSERT_TRUE(Attribution::isStarted());
    Attribution::TrackAdRevenue({"admob_sdk", 0.0025f, "EUR"});
    auto records = journal.Records();
    // One record for the start and one for the EUR revenue: the earlier USD call was dropped, not
    // queued.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["event"], "started");
    EXPECT_EQ(records[0]["environment"], "sandbox");
    // 0.0025f widened to double is about 0.00249999994 and would not equal 0.0025, so the value
    // must be recorded by its short decimal form.
    EXPECT_EQ(records[1]["revenue"], 0.0025) << "the single-precision value as it reads";
    EXPECT_EQ(records[1]["currency"], "EUR");
}

TEST_F(AttributionTest, InstallTrackingNeedsAKeyAndKeepsReceiptsOutOfTheJournal) {
    auto client = InstallTracking::GetInstance("");
    EXPECT_FALSE(client->Connect());
    client->Transaction("coins", "USD", 1, 0.99, "t-1", "receipt-text", "signature-text");
    EXPECT_TRUE(journal.Records().empty());

    auto keyed = InstallTracking::GetInstance("key-1");
    EXPECT_EQ(InstallTracking::GetInstance("key-1"), keyed) << "one client per key";
    // Set before Connect, because the connection record carries the store.
    keyed->SetAppStoreType(AppStoreType::GooglePlay);
    ASSERT_TRUE(keyed->Connect());
    keyed->Transaction("coins", "USD", 2, 0.99, {}, "receipt-text", "signature-text");
    auto records = journal.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["store"], "googleplay");
    EXPECT_EQ(records[1]["quantity"], 2);
    // The journal says only that there was a receipt; the searches below make sure its text, the
    // signature and the key appear nowhere in the record.
    EXPECT_EQ(records[1]["has_receipt"], true);
    EXPECT_EQ(records[1].dump().find("receipt-text"), std::string::npos);
    EXPECT_EQ(records[1].dump().find("signature-text"), std::string::npos);
    EXPECT_EQ(records[1].dump().find("key-1"), std::string::npos);
}

}  // namespace
}  // namespace sdk
