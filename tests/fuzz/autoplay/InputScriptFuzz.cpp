// An input script is a file a person writes: any text must either read as lines that are
// sound (increasing line numbers, `at` times that never go back, finite non-negative seconds,
// levels from 1) and that read back the same when written out again, or be refused with one
// line naming the file and the line.
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/autoplay/InputScript.h"

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

std::string Write(const std::vector<ScriptLine>& lines) {
    std::string text;
    for (const ScriptLine& line : lines) {
        if (line.when == ScriptLine::When::At) text += fmt::format("at {:.9g} ", line.seconds);
        if (line.when == ScriptLine::When::After)
            text += fmt::format("after {:.9g} ", line.seconds);
        switch (line.verb) {
            case ScriptLine::Verb::Press:
                text += "press " + line.argument;
                break;
            case ScriptLine::Verb::Look:
                text += "look " + line.argument;
                break;
            case ScriptLine::Verb::Aim:
                text += "aim " + line.argument;
                break;
            case ScriptLine::Verb::Take:
                text += "take " + line.argument;
                break;
            case ScriptLine::Verb::WaitLevel:
                text += fmt::format("wait-level {}", line.level);
                break;
            case ScriptLine::Verb::Wait:
                text += fmt::format("wait {:.9g}", line.seconds);
                break;
            case ScriptLine::Verb::Quit:
                text += "quit";
                break;
        }
        text += '\n';
    }
    return text;
}

// The argument text matters for the words (buttons, targets); numbers are compared as read
// ("wait-level 007" is "wait-level 7").
bool Same(const ScriptLine& a, const ScriptLine& b) {
    bool words = a.verb == ScriptLine::Verb::Press || a.verb == ScriptLine::Verb::Look ||
                 a.verb == ScriptLine::Verb::Aim || a.verb == ScriptLine::Verb::Take;
    return a.when == b.when && a.verb == b.verb && a.seconds == b.seconds &&
           (!words || a.argument == b.argument) && a.level == b.level;
}

void CheckSound(const std::vector<ScriptLine>& lines) {
    int previous = 0;
    float lastAt = 0.0f;
    for (const ScriptLine& line : lines) {
        Check(line.number > previous);
        previous = line.number;
        Check(std::isfinite(line.seconds) && line.seconds >= 0.0f);
        if (line.when == ScriptLine::When::At) {
            Check(line.seconds >= lastAt);
            lastAt = line.seconds;
        }
        if (line.verb == ScriptLine::Verb::WaitLevel) Check(line.level >= 1);
        if (line.verb == ScriptLine::Verb::Wait) Check(line.when == ScriptLine::When::Next);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ParseInputScript(text, "fuzz.txt", lines, error)) {
        Check(error.rfind("fuzz.txt:", 0) == 0 && error.find('\n') == std::string::npos);
        return 0;
    }
    Check(error.empty());
    CheckSound(lines);
    std::vector<ScriptLine> again;
    Check(ParseInputScript(Write(lines), "again.txt", again, error));
    Check(again.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        Check(Same(lines[i], again[i]));
    return 0;
}
