#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/RunReport.h"
#include "game/autoplay/TakeMove.h"

// One line of an input script (grammar in docs/script.md).
struct ScriptLine {
    enum class When { Next, At, After };
    enum class Verb { Press, Key, Move, Look, Aim, Take, WaitLevel, Wait, Quit };
    static constexpr float kLongestSeconds = 24.0f * 60.0f * 60.0f;

    int number = 0;
    When when = When::Next;
    float seconds = 0.0f;
    Verb verb = Verb::Quit;
    std::string argument;
    int level = 0;
    float moveSeconds = 0.0f;  // how long a `move` holds the stick
};

// Reads a script; false with a one-line `error` naming the file and line of the first fault.
bool ParseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptLine>& lines, std::string& error);

// Plays a parsed script through the input driver, one line after the other, and ends the run
// after the last line.
class ScriptPlayer : public engine::Behaviour {
public:
    // How long an `aim` or a `take` waits (game time) before the script gives up on it.
    static constexpr float kPatience = 30.0f;

    std::vector<ScriptLine> lines;
    engine::Ref<InputDriver> driver;
    engine::Ref<RunReport> report;
    bool failed = false;

    void Update() override;

private:
    bool Due(const ScriptLine& line) const;
    // False while the line still waits (for a level, for time).
    bool Run(const ScriptLine& line);
    void End(int exitCode, const std::string& why);

    bool WaitForLevel(const ScriptLine& line, float now);
    bool Aim(const ScriptLine& line, float now);
    bool Take(const ScriptLine& line, float now);
    // True, with a warning, once the line has waited kPatience.
    bool GiveUp(const ScriptLine& line, float now, const char* what);

    TakeMove take_;
    size_t next_ = 0;
    float previousAt_ = 0.0f;
    float lineStarted_ = -1.0f;
    bool done_ = false;
};
