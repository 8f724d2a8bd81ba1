#include <gtest/gtest.h>

#include "engine/app/ApplicationOptions.h"
#include "engine/app/CommandLine.h"
#include "engine/app/FrameStats.h"

namespace engine {
namespace {

bool Parse(const std::vector<std::string>& arguments, ApplicationOptions& options,
           std::string& error) {
    CommandLine commandLine;
    ApplicationOptions::Declare(commandLine);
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
    EXPECT_EQ(options.prefs,
              (std::vector<std::pair<std::string, int>>{{"Level", 4}, {"isTutorial", 0}}));
}

TEST(CommandLineTest, RejectsUnknownAndMalformedOptionsWithOneLine) {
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
    EXPECT_DOUBLE_EQ(stats.Mean(), 50.5);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.5), 50);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.99), 99);
    EXPECT_EQ(
        stats.Json(),
        R"({"frames":100,"frame_ms_mean":50.500,"frame_ms_p50":50.000,"frame_ms_p99":99.000})");
}

}  // namespace
}  // namespace engine
