/*
 * Turns the command line into a driven run in three steps: declare the options, read and check
 * them, then hook handlers into the application. The checked values wait in a function-local
 * static, so reading must come before installing. At the start, one handler builds a single object
 * holding the report, the input driver and the watchdog, plus either the built-in player or the
 * script player; at the end, another prints the report as JSON.
 */
#include "game/autoplay/Autoplay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/InputScript.h"
#include "game/autoplay/RunReport.h"
#include "game/autoplay/RunWatchdog.h"

namespace {

// At most one of `autoplay` and `script` is true once the options have been read.
struct AutoplaySettings {
    bool autoplay = false;
    int levels = 1;
    bool script = false;
    std::vector<ScriptLine> lines;
};

AutoplaySettings& Settings() {
    static AutoplaySettings settings;
    return settings;
}

// Set when the application starts and read when it finishes; while it is empty, no JSON is
// printed.
engine::Ref<RunReport>& Report() {
    static engine::Ref<RunReport> report;
    return report;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::error_code error;
    // With the error_code overload a bad path gives false instead of an exception; a directory is
    // turned away here too.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

void DeclareAutoplayOptions(engine::CommandLine& commandLine) {
    commandLine.AddFlag("--autoplay", "a built-in player plays through the on-screen controls");
    commandLine.AddValue("--levels", "N", "with --autoplay: levels to play (default 1)");
    commandLine.AddValue("--script", "FILE", "replay timed input from FILE (docs/script.md)");
}

bool ReadAutoplayOptions(const engine::CommandLine& commandLine, std::string& error) {
    // Filled in locally and stored only at the end, so a failed read leaves the stored settings as
    // they were.
    AutoplaySettings settings;
    settings.autoplay = commandLine.Has("--autoplay");
    if (commandLine.Has("--levels")) {
        if (!settings.autoplay) {
            error = "--levels needs --autoplay";
            return false;
        }
        std::string value = commandLine.Value("--levels");
        try {
            size_t used = 0;
            settings.levels = std::stoi(value, &used);
            // stoi stops at the first character that is not part of the number: '3x' gives 3 with
            // `used` 1 against a size of 2, and is refused. Text with no number, or one too large
            // for an int, makes stoi itself throw into the same catch.
            if (used != value.size() || settings.levels < 1) throw std::invalid_argument(value);
        } catch (const std::exception&) {
            error = fmt::format("--levels needs a whole number of at least 1, not '{}'", value);
            return false;
        }
    }
    if (commandLine.Has("--script")) {
        if (settings.autoplay) {
            error = "--script and --autoplay cannot be used together";
            return false;
        }
        std::string path = commandLine.Value("--script");
        std::string text;
        if (!ReadFile(path, text)) {
            error = fmt::format("cannot read the script '{}' (it must be a readable file)", path);
            return false;
        }
        if (!ParseInputScript(text, path, settings.lines, error)) return false;
        settings.script = true;
    }
    Settings() = std::move(settings);
    return true;
}

void InstallAutoplay(engine::Application& application) {
    if (!Settings().autoplay && !Settings().script) return;
    uint64_t seed = application.options().seed.value_or(1);
    // The handler already set is captured by value and run first, so this one adds to it instead
    // of replacing it.
    application.onStarted = [previous = application.onStarted, seed](engine::Application& app) {
        if (previous) previous(app);
        engine::GameObject* holder = engine::GameObject::Create("Autoplay");
        engine::DontDestroyOnLoad(*holder);
        auto* report = holder->AddComponent<RunReport>();
        auto* driver = holder->AddComponent<InputDriver>();
        holder->AddComponent<RunWatchdog>();
        Report() = report;
        const AutoplaySettings& settings = Settings();
        if (settings.autoplay) {
            auto* player = holder->AddComponent<AutoPlayer>();
            player->levels = settings.levels;
            player->seed = seed;
            player->driver = driver;
            player->report = report;
        } else {
            auto* script = holder->AddComponent<ScriptPlayer>();
            script->lines = settings.lines;
            script->driver = driver;
            script->report = report;
        }
    };
    application.onFinished = [previous = application.onFinished](engine::Application& app) {
        if (Report()) std::printf("%s\n", Report()->Json().c_str());
        // Flushed before the earlier handler runs, so the result line does not wait in the buffer
        // meanwhile.
        std::fflush(stdout);
        if (previous) previous(app);
    };
}
