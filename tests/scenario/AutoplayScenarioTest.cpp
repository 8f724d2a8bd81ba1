// The whole game, played headless by the built-in player and by a script, through the same
// on-screen controls a person uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationOptions.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "game/autoplay/Autoplay.h"
#include "scenes/game/GameScenes.h"

namespace {

struct RunResult {
    int exitCode = -1;
    nlohmann::json report;
    std::vector<std::string> log;
};

class AutoplayScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("doorkeeper-scenario-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dataDir_);
    }

    RunResult Play(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", dataDir_.string(), "--log",
                                           (dataDir_ / "run.log").string()});
        engine::CommandLine commandLine;
        engine::ApplicationOptions::Declare(commandLine);
        DeclareAutoplayOptions(commandLine);
        std::string error;
        RunResult result;
        EXPECT_TRUE(commandLine.Parse(arguments, error)) << error;
        engine::ApplicationOptions options;
        EXPECT_TRUE(engine::ApplicationOptions::From(commandLine, options, error)) << error;
        EXPECT_TRUE(ReadAutoplayOptions(commandLine, error)) << error;
        {
            engine::Application application(options, GameBuildList());
            InstallAutoplay(application);
            ::testing::internal::CaptureStdout();
            result.exitCode = application.Run(nullptr);
            std::string out = ::testing::internal::GetCapturedStdout();
            std::string last = out.substr(out.rfind('{'));
            result.report = nlohmann::json::parse(last);
        }
        std::ifstream log(dataDir_ / "run.log");
        for (std::string line; std::getline(log, line);)
            result.log.push_back(line);
        return result;
    }

    int Count(const RunResult& run, const std::string& text) const {
        int count = 0;
        for (const std::string& line : run.log)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::filesystem::path dataDir_;
};

TEST_F(AutoplayScenario, PlaysLevelsThroughTheControlsAndCarriesProgressToTheNextRun) {
    RunResult first =
        Play({"--autoplay", "--levels", "4", "--seed", "7", "--pref", "isTutorial=0"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.report["levels_completed"], 4);
    EXPECT_EQ(first.report["level"], 5);
    EXPECT_GE(first.report["visitors_spawned"].get<int>(), 5);
    EXPECT_GT(Count(first, "Stamp Green") + Count(first, "Stamp Red"), 0);
    EXPECT_EQ(Count(first, "VIP offer"), 1) << "level 3's VIP is answered once";

    RunResult second = Play({"--autoplay", "--levels", "1", "--seed", "8"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.report["level"], 6);
}

}  // namespace
