#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {

// What every build of the program understands on its command line.
struct ApplicationOptions {
    bool headless = false;
    double seconds = 0.0;  // 0: until the game or the user quits
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string logFile;
    std::vector<std::pair<std::string, int>> prefs;  // stored integers set before the first scene
    std::string screenshotPath;
    bool stats = false;
    int windowWidth = 0;  // --window WxH; 0: the runner's own size
    int windowHeight = 0;

    static void Declare(CommandLine& commandLine);
    // False with a one-line `error` when a value is malformed.
    static bool From(const CommandLine& commandLine, ApplicationOptions& options,
                     std::string& error);
    // False with a one-line `error` naming the known keys when a --pref key is not among them.
    bool CheckPrefKeys(const std::vector<std::string_view>& known, std::string& error) const;
};

}  // namespace engine
