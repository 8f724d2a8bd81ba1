/*
 * Runs the watchdog on simulated time and counts its log lines, with and without a game manager
 * present.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/autoplay/RunWatchdog.h"
#include "game/session/GameManager.h"
#include "tests/support/EngineTest.h"

namespace {

class RunWatchdogTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { engine::Prefs::OpenInMemory(); }
};

TEST_F(RunWatchdogTest, EndsARunOnlyWhenTheLevelStaysTheSameForItsWholeLimit) {
    Make("Watchdog")->AddComponent<RunWatchdog>();
    auto* game = Make("GameManager")->AddComponent<GameManager>();
    // With the limit of 300 s, 290 s pass on each side of the level advance: 580 s in all, but
    // never 300 on one level.
    Advance(RunWatchdog::kStallSeconds - 10.0f);
    game->IncrementLevel();
    Advance(RunWatchdog::kStallSeconds - 10.0f);
    EXPECT_EQ(log().Count("Watchdog:"), 0) << "each level advance starts the wait anew";

    // Brings the time on the new level to 310 s, past the limit.
    Advance(20.0f);
    EXPECT_EQ(log().Count("Watchdog: the level has not advanced for 300 s"), 1);
    Advance(RunWatchdog::kStallSeconds + 1.0f);
    EXPECT_EQ(log().Count("Watchdog:"), 1) << "said once";
}

TEST_F(RunWatchdogTest, WatchesTheMenuToo) {
    Make("Watchdog")->AddComponent<RunWatchdog>();
    Advance(RunWatchdog::kStallSeconds + 1.0f);
    EXPECT_EQ(log().Count("outside the game scene"), 1);
}

}  // namespace
