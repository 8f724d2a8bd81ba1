/*
 * Puts argument lists through the two stages of option parsing, then checks the frame statistics.
 * Parse declares the engine's options, splits the arguments and converts the texts into an
 * ApplicationOptions; a failure at either stage leaves its message in error. Preference keys are
 * checked in a separate call, which takes the list of keys the game knows. The statistics tests
 * compare percentiles read from a histogram with exact figures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "engine/app/ApplicationOptions.h"
#include "engine/app/CommandLine.h"
#include "engine/app/FrameStats.h"

namespace engine {
namespace {

bool Parse(const std::vector<std::string>& arguments, ApplicationOptions& options,
           std::string& error) {
    CommandLine commandLine;
    ApplicationOptions::Declare(commandLine);
    // The conversion runs only if the arguments parsed, so error keeps the message of the stage
    // that failed first.
    return commandLine.Parse(arguments, error) &&
           ApplicationOptions::From(commandLine, options, error);
}

TEST(CommandLineTest, AcceptsTheEngineOptions) {
    ApplicationOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"--headless", "--seconds", "10", "--seed=7", "--data-dir", "/tmp/d", "--pref",
               "Level=4", "--pref", "isTutorial=0", "--stats", "--log", "out.log"},
              options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.stats);
    EXPECT_DOUBLE_EQ(options.seconds, 10.0);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.logFile, "out.log");
    // --pref may be repeated and its pairs keep their order, whereas a second --seed is refused.
    EXPECT_EQ(options.prefs,
              (std::vector<std::pair<std::string, int>>{{"Level", 4}, {"isTutorial", 0}}));
}

TEST(CommandLineTest, WindowSizesIncludePortraitAndSmallLandscape) {
    for (auto [text, width, height] : {std::tuple{"720x1280", 720, 1280}, {"640x360", 640, 360}}) {
        ApplicationOptions options;
        std::string error;
        ASSERT_TRUE(Parse({"--window", text}, options, error)) << error;
        EXPECT_EQ(options.windowWidth, width);
        EXPECT_EQ(options.windowHeight, height);
    }
}

TEST(CommandLineTest, APrefKeyTheGameDoesNotStoreIsRefusedNamingTheKnownOnes) {
    ApplicationOptions options;
    std::string error;
    // The misspelt key still parses, as this stage has no list of keys to hold it against.
    ASSERT_TRUE(Parse({"--pref", "Level=3", "--pref", "levle=3"}, options, error)) << error;
    std::vector<std::string_view> known{"Level", "money"};
    EXPECT_FALSE(options.CheckPrefKeys(known, error));
    EXPECT_EQ(error, "--pref: the game stores no 'levle'; known keys: Level, money");
    // Takes off the misspelt pair, which came last, and leaves one that is known.
    options.prefs.pop_back();
    EXPECT_TRUE(options.CheckPrefKeys(known, error));
}

TEST(CommandLineTest, RejectsUnknownAndMalformedOptionsWithOneLine) {
    // Pairs the arguments with a part of the expected message, so the wording around it is free to
    // change. The values -1 and nan are among them because a text can read as a number without
    // being a positive one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--no-such-flag"}, "unknown option '--no-such-flag'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seconds"}, "needs a value"},
        {{"--seconds", "ten"}, "--seconds needs a positive number"},
        {{"--seconds", "-1"}, "--seconds needs a positive number"},
        {{"--seconds", "nan"}, "--seconds needs a positive number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--pref", "Level"}, "--pref needs KEY=INT"},
        {{"--pref", "=3"}, "--pref needs KEY=INT"},
        {{"--pref", "Level=x"}, "--pref needs KEY=INT"},
        {{"--headless=1"}, "takes no value"},
        {{"--seed", "1", "--seed", "2"}, "more than once"},
        {{"--data-dir", ""}, "non-empty path"},
        {{"--window", "720"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x0"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "720x1280x2"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "99999x720"}, "--window needs WIDTHxHEIGHT"},
    };
    for (const auto& [arguments, expected] : cases) {
        ApplicationOptions options;
        std::string error;
        EXPECT_FALSE(Parse(arguments, options, error)) << arguments[0];
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, FrameStatsPercentilesAndJson) {
    FrameStats stats;
    for (int i = 1; i <= 100; ++i)
        stats.Add(i);
    // The values sum to 5050, so the mean is exact. The percentiles come from histogram buckets
    // and may be 0.2% off, which is 0.1 at 50.
    EXPECT_DOUBLE_EQ(stats.Mean(), 50.5);
    EXPECT_NEAR(stats.Percentile(0.5), 50, 50 * 0.002);
    EXPECT_NEAR(stats.Percentile(0.99), 99, 99 * 0.002);
    EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 100);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.0), 1);
    // The mean's decimals are fixed, while the last two of the percentiles are left open for the
    // histogram's rounding.
    EXPECT_THAT(stats.Json(), ::testing::MatchesRegex(R"(\{"frames":100,"frame_ms_mean":50\.500,)"
                                                      R"("frame_ms_p50":50\.0[0-9][0-9],)"
                                                      R"("frame_ms_p99":99\.0[0-9][0-9]\})"));
}

// The figures come from a fixed histogram, so a run of any length costs the same memory; they
// must stay close to the exact nearest-rank percentiles over the whole range of frame times.
TEST(CommandLineTest, FrameStatsStayCloseToExactPercentilesOverLongRuns) {
    FrameStats stats;
    std::vector<double> all;
    std::mt19937 random(3);
    std::lognormal_distribution<double> frameMillis(2.8, 0.6);
    for (int i = 0; i < 200000; ++i) {
        // Stretches 40 of the 200000 frames. A typical frame is e^2.8, about 16.4 ms, which
        // becomes some 4.1 million ms, close to the histogram's end. The 0.9999 percentile is
        // about the twentieth from the top, so it falls among these.
        double millis = i % 5000 == 0 ? 250000.0 * frameMillis(random) : frameMillis(random);
        stats.Add(millis);
        all.push_back(millis);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(stats.frames(), 200000);
    // Frames over the histogram's 71 minutes (2^32 - 1 µs) count as that; whether the rare long
    // ones reach it depends on the standard library's lognormal sequence.
    constexpr double kLongestMillis = 4294967.295;
    for (double fraction : {0.001, 0.5, 0.9, 0.99, 0.9999}) {
        // Nearest rank: 0.5 of 200000 is the 100000th value, at index 99999. The cap treats an
        // overlong frame as the histogram does.
        double exact = std::min(all[static_cast<size_t>(std::ceil(fraction * all.size())) - 1],
                                kLongestMillis);
        // Allows 0.2%, but at least one microsecond, since a share of a very short time would be
        // finer than that.
        EXPECT_NEAR(stats.Percentile(fraction), exact, std::max(exact * 0.002, 0.001)) << fraction;
    }
    // Neither a NaN nor a negative time may spoil the figures: the shortest frame reads exactly 0
    // afterwards.
    stats.Add(std::nan(""));
    stats.Add(-3.0);
    EXPECT_EQ(stats.Percentile(0.0), 0.0);
}

}  // namespace
}  // namespace engine
