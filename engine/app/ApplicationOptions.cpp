/*
 * Declares the command line's options and turns their text into checked values. Declare must run
 * before parsing, and its names must match those that From looks up. From stops at the first bad
 * value with a message for the user, while CheckPrefKeys is a separate step because the list of
 * valid keys comes from the caller.
 */
#include "engine/app/ApplicationOptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// The whole text must be one number in range: "12" passes, while "12a", " 12", "+12" and an empty
// text fail. An unsigned type also refuses "-1".
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

bool ParsePref(const std::string& text, std::pair<std::string, int>& pref) {
    // Splits at the first equals sign: "level=3" gives "level" and 3. "=3" has no key and "level"
    // has no sign, so both fail, and "a=b=3" fails because "b=3" is not a number.
    size_t equals = text.find('=');
    if (equals == 0 || equals == std::string::npos) return false;
    pref.first = text.substr(0, equals);
    return ParseNumber(text.substr(equals + 1), pref.second);
}

// "720x1280": each side from kSmallestSide to kLargestSide pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kSmallestSide = 160;
    constexpr int kLargestSide = 16384;
    // For "720x1280" the x is at position 3, which leaves "720" and "1280". "100x200" parses but
    // is refused as too narrow; width and height have been overwritten by then, so callers must
    // not use them after a false result.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    return fits(width) && fits(height);
}

}  // namespace

void ApplicationOptions::Declare(CommandLine& commandLine) {
    commandLine.AddFlag("--headless",
                        "no window and no audio device; fixed 60 Hz frames as fast as possible");
    commandLine.AddValue("--seconds", "S", "run S seconds of game time, then exit");
    commandLine.AddValue("--seed", "N", "seed of the random numbers");
    commandLine.AddValue("--data-dir", "DIR", "folder of the stored progress");
    commandLine.AddValue("--log", "FILE", "write every log line to FILE");
    commandLine.AddValue("--pref", "KEY=INT", "set a stored integer before the first scene", true);
    commandLine.AddValue("--screenshot", "FILE", "write a PNG of the last frame (windowed)");
    commandLine.AddValue("--window", "WxH",
                         "the window's starting size in pixels, e.g. 720x1280 (portrait)");
    commandLine.AddFlag("--stats", "print frame-time figures as one JSON line at exit");
    commandLine.AddFlag("--help", "show this help");
}

bool ApplicationOptions::From(const CommandLine& commandLine, ApplicationOptions& options,
                              std::string& error) {
    // After a false result, options may be partly filled and should not be used.
    options.headless = commandLine.Has("--headless");
    options.stats = commandLine.Has("--stats");
    options.dataDir = commandLine.Value("--data-dir");
    options.logFile = commandLine.Value("--log");
    options.screenshotPath = commandLine.Value("--screenshot");
    if (commandLine.Has("--seconds")) {
        std::string text = commandLine.Value("--seconds");
        // Text such as "inf" or "nan" parses as a floating-point number, so finiteness is checked
        // too; a nan would otherwise pass the comparison with 0.
        if (!ParseNumber(text, options.seconds) || !std::isfinite(options.seconds) ||
            options.seconds <= 0.0) {
            error = fmt::format("--seconds needs a positive number of seconds, not '{}'", text);
            return false;
        }
    }
    if (commandLine.Has("--seed")) {
        // Parsed into a local first, so options.seed stays unset unless a valid seed was given.
        // Zero is a valid seed and differs from having none.
        uint64_t seed = 0;
        std::string text = commandLine.Value("--seed");
        if (!ParseNumber(text, seed)) {
            error = fmt::format("--seed needs a whole number from 0 up, not '{}'", text);
            return false;
        }
        options.seed = seed;
    }
    for (const std::string& text : commandLine.Values("--pref")) {
        std::pair<std::string, int> pref;
        if (!ParsePref(text, pref)) {
            error = fmt::format("--pref needs KEY=INT, not '{}'", text);
            return false;
        }
        // Order and duplicates are kept. The application writes the values in this order, so the
        // last one given for a key wins.
        options.prefs.push_back(pref);
    }
    if (commandLine.Has("--window")) {
        std::string text = commandLine.Value("--window");
        if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
            error = fmt::format(
                "--window needs WIDTHxHEIGHT in pixels, each 160 to 16384, not '{}'", text);
            return false;
        }
    }
    // Elsewhere an empty path stands for an option that was not given; an empty log file, for
    // example, selects stderr. One given explicitly but empty is therefore refused here.
    for (const char* name : {"--data-dir", "--log", "--screenshot"}) {
        if (commandLine.Has(name) && commandLine.Value(name).empty()) {
            error = fmt::format("{} needs a non-empty path", name);
            return false;
        }
    }
    return true;
}

bool ApplicationOptions::CheckPrefKeys(const std::vector<std::string_view>& known,
                                       std::string& error) const {
    // Stops at the first unknown key and lists the known ones, so that a mistyped key is reported.
    // Without any --pref values the check passes.
    for (const auto& [key, value] : prefs) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        error = fmt::format("--pref: the game stores no '{}'; known keys: {}", key,
                            fmt::join(known, ", "));
        return false;
    }
    return true;
}

}  // namespace engine
