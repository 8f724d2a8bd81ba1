/*
 * Turns script text into timed commands, then plays them against the game. ParseInputScript checks
 * the words of a line against the driver's known names and stops at the first fault.
 * ScriptPlayer::Update walks the list: Due holds a line back until its time, Run carries it out
 * and returns true once it is finished, and an unfinished line is run again in the next frame.
 * lineStarted_ tells whether the current line has begun, previousAt_ when the one before it
 * finished. The run ends through End, which sets done_ and so stops Update.
 */
#include "game/autoplay/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"

namespace {

// A token as it can be shown in a one-line message: control characters become \xNN.
std::string Printable(const std::string& token) {
    std::string shown;
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters:
    // UTF-8 text goes through unchanged, while an escape byte is shown as \x1b.
    for (unsigned char c : token) {
        if (c < 0x20 || c == 0x7f)
            shown += fmt::format("\\x{:02x}", c);
        else
            shown += static_cast<char>(c);
    }
    return shown;
}

// Seconds from 0 up to a day: a longer time is surely a typing slip, and the clock would
// lose its precision on the way.
bool ReadSeconds(const std::string& word, float& seconds) {
    try {
        size_t used = 0;
        seconds = std::stof(word, &used);
        // The whole word must be used up, since stof stops quietly at the first odd character:
        // "5s" would otherwise read as 5. It also accepts "nan" and "inf", which isfinite turns
        // away.
        return used == word.size() && std::isfinite(seconds) && seconds >= 0.0f &&
               seconds <= ScriptLine::kLongestSeconds;
    } catch (const std::exception&) {
        // stof throws on an empty word, on one that is no number and on one out of range, so a
        // missing time ends up here too.
        return false;
    }
}

// Levels count from 1. "0", "3x", an empty word and a number too large for an int are all refused;
// `level` may have been written even so.
bool ReadLevel(const std::string& word, int& level) {
    try {
        size_t used = 0;
        level = std::stoi(word, &used);
        return used == word.size() && level >= 1;
    } catch (const std::exception&) {
        return false;
    }
}

std::string SecondsFault(const std::string& what, const std::string& word) {
    return fmt::format("{} needs seconds from 0 to 86400 (a day), not '{}'", what, Printable(word));
}

// The command part of a line: verb and argument; an empty string when it is fine.
std::string ReadCommand(std::istringstream& words, ScriptLine& line) {
    std::string verb, argument, extra;
    if (!(words >> verb)) return "a command is missing";
    // A missing argument is no fault yet: it stays empty and is left to the check of the verb, as
    // `quit` wants it empty.
    words >> argument;
    std::string seconds;
    // Only `move` has a second argument: "move left 2" gives argument "left" and seconds "2". For
    // the other verbs a third word is caught as unexpected just below, before the verb itself is
    // looked at.
    if (verb == "move") words >> seconds;
    if (words >> extra) return fmt::format("unexpected '{}' after the command", Printable(extra));
    if (verb == "move") {
        if (!InputDriver::IsKnownDirection(argument))
            return fmt::format("move needs a direction (forward back left right), not '{}'",
                               Printable(argument));
        // The hold time has its own field, because line.seconds may already carry the time of an
        // `at` or `after` prefix.
        if (!ReadSeconds(seconds, line.moveSeconds)) return SecondsFault("move", seconds);
        line.verb = ScriptLine::Verb::Move;
    } else if (verb == "press") {
        if (!InputDriver::IsKnownButton(argument))
            return fmt::format("unknown button '{}'", Printable(argument));
        line.verb = ScriptLine::Verb::Press;
    } else if (verb == "key") {
        if (!InputDriver::IsKnownKey(argument))
            return fmt::format("unknown key '{}'", Printable(argument));
        line.verb = ScriptLine::Verb::Key;
    } else if (verb == "look") {
        // "none" is no target but the order to stop looking, so `look` alone takes it; `aim` needs
        // something it can come to rest on.
        if (argument != "none" && !InputDriver::IsKnownTarget(argument))
            return fmt::format("unknown look target '{}'", Printable(argument));
        line.verb = ScriptLine::Verb::Look;
    } else if (verb == "aim") {
        if (!InputDriver::IsKnownTarget(argument))
            return fmt::format("unknown look target '{}'", Printable(argument));
        line.verb = ScriptLine::Verb::Aim;
    } else if (verb == "take") {
        if (!InputDriver::IsTakeable(argument))
            return fmt::format("take needs loose or an item on the counter, not '{}'",
                               Printable(argument));
        line.verb = ScriptLine::Verb::Take;
    } else if (verb == "wait-level") {
        if (!ReadLevel(argument, line.level))
            return fmt::format("wait-level needs a level number, not '{}'", Printable(argument));
        line.verb = ScriptLine::Verb::WaitLevel;
    } else if (verb == "wait") {
        // Writes the same field as an `at` or `after` prefix does, which is why ParseInputScript
        // refuses a timed `wait`.
        if (!ReadSeconds(argument, line.seconds)) return SecondsFault("wait", argument);
        line.verb = ScriptLine::Verb::Wait;
    } else if (verb == "quit") {
        if (!argument.empty()) return "quit takes nothing";
        line.verb = ScriptLine::Verb::Quit;
    } else {
        return fmt::format("unknown command '{}'", Printable(verb));
    }
    line.argument = argument;
    return {};
}

}  // namespace

// Appends to `lines` without clearing it. On false it still holds the lines read before the fault,
// so the result counts only when true comes back.
bool ParseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptLine>& lines, std::string& error) {
    std::istringstream input(text);
    std::string raw;
    float lastAt = 0.0f;
    for (int number = 1; std::getline(input, raw); ++number) {
        // Without a '#' find gives npos and substr keeps the whole line. The cut is made even in
        // the middle of a word, so no argument can contain a '#'.
        std::string content = raw.substr(0, raw.find('#'));
        std::istringstream words(content);
        std::string first;
        // Blank and comment lines are skipped but still counted, so the numbers in messages match
        // the text.
        if (!(words >> first)) continue;
        ScriptLine line;
        line.number = number;
        std::string fault;
        if (first == "at" || first == "after") {
            std::string seconds;
            words >> seconds;
            line.when = first == "at" ? ScriptLine::When::At : ScriptLine::When::After;
            // Only `at` times must not go backwards, and equal ones are fine: "at 10", "after 5",
            // "at 12" passes, "at 10", "at 8" does not. An `after` time depends on when the line
            // before it finishes, so it cannot be compared here.
            if (!ReadSeconds(seconds, line.seconds))
                fault = SecondsFault("'" + first + "'", seconds);
            else if (line.when == ScriptLine::When::At && line.seconds < lastAt)
                fault = fmt::format("'at {}' comes before an earlier 'at {}'", seconds, lastAt);
            if (line.when == ScriptLine::When::At) lastAt = line.seconds;
        } else {
            // The first word was the verb itself, so reading starts over. Reading a lone word such
            // as "quit" has set the end-of-file flag, and str() does not reset it: without clear()
            // the command would be reported as missing.
            words.clear();
            words.str(content);
        }
        // `wait` keeps its own seconds; an `at`/`after` prefix must not overwrite them.
        float when = line.seconds;
        if (fault.empty()) fault = ReadCommand(words, line);
        if (!fault.empty()) {
            error = fmt::format("{}:{}: {}", name, number, fault);
            return false;
        }
        if (line.verb == ScriptLine::Verb::Wait && line.when != ScriptLine::When::Next) {
            error = fmt::format("{}:{}: 'wait' cannot be timed", name, number);
            return false;
        }
        if (line.verb != ScriptLine::Verb::Wait) line.seconds = when;
        lines.push_back(line);
    }
    return true;
}

bool ScriptPlayer::Due(const ScriptLine& line) const {
    float now = engine::Time::time();
    switch (line.when) {
        case ScriptLine::When::At:
            return now >= line.seconds;
        case ScriptLine::When::After:
            // Counted from the end of the line before, not its start: after a `wait 3` begun at 10
            // s, "after 2" is due at about 15 s. For the first line previousAt_ is 0.
            return now >= previousAt_ + line.seconds;
        case ScriptLine::When::Next:
            return true;
    }
    return true;
}

// A nonzero code marks the run as failed and also puts the reason on stderr. done_ is set first
// and holds even if there is no application to quit.
void ScriptPlayer::End(int exitCode, const std::string& why) {
    done_ = true;
    failed = exitCode != 0;
    if (failed) {
        engine::Log::Error("Script: {}", why);
        std::fprintf(stderr, "doorkeeper: script: %s\n", why.c_str());
    } else {
        engine::Log::Info("Script: {}", why);
    }
    if (engine::Application* app = engine::Application::Current()) app->Quit(exitCode);
}

bool ScriptPlayer::Run(const ScriptLine& line) {
    float now = engine::Time::time();
    // A negative lineStarted_ means the line has not begun. Run is called each frame for a waiting
    // line, so the start time is taken on the first call only.
    bool starting = lineStarted_ < 0;
    if (starting) lineStarted_ = now;
    switch (line.verb) {
        case ScriptLine::Verb::Press:
            // One attempt: a button that is not there costs a warning, not a retry, and the script
            // goes on.
            if (!driver->Press(line.argument))
                engine::Log::Warning("Script line {}: '{}' is not on screen", line.number,
                                     line.argument);
            return true;
        case ScriptLine::Verb::Look:
            if (line.argument == "none")
                driver->StopLooking();
            else if (!driver->LookAt(line.argument))
                engine::Log::Warning("Script line {}: '{}' is not in sight", line.number,
                                     line.argument);
            return true;
        case ScriptLine::Verb::Aim:
            return Aim(line, now);
        case ScriptLine::Verb::Take:
            // A fresh move for each `take`, so that neither the spot for a throw nor the time of
            // the last press is left over from an earlier line. Later frames must keep it, as it
            // remembers both.
            if (starting) take_ = TakeMove(line.argument);
            return Take(line, now);
        case ScriptLine::Verb::WaitLevel:
            return WaitForLevel(line, now);
        case ScriptLine::Verb::Key:
            driver->PressKey(line.argument);
            return true;
        case ScriptLine::Verb::Move:
            // The line is finished once the driver has the order; moveSeconds is not waited out
            // here. An untimed next line runs in the same frame.
            if (!driver->Move(line.argument, line.moveSeconds))
                engine::Log::Warning("Script line {}: there is no stick on screen to move with",
                                     line.number);
            return true;
        case ScriptLine::Verb::Wait:
            return now - lineStarted_ >= line.seconds;
        case ScriptLine::Verb::Quit:
            End(0, fmt::format("quit at line {}", line.number));
            return true;
    }
    return true;
}

// Done once the level is reached. Fails after the level time limit without a completed level;
// outside the game (the menu, loading) the limit counts from the line's start.
bool ScriptPlayer::WaitForLevel(const ScriptLine& line, float now) {
    if (GameManager::instance && GameManager::levelNum() >= line.level) return true;
    bool playing = report && report->inGame() && GameManager::instance;
    // The smaller of the two times, so the limit starts anew with each level and a late line does
    // not inherit time already spent. Begun at 100 s, with a level completed at 200 s, the line
    // has waited min(30, 130) = 30 s at 230 s and goes on.
    float waited =
        playing ? std::min(report->levelSeconds(), now - lineStarted_) : now - lineStarted_;
    if (waited > RunReport::kLevelTimeLimit)
        End(1, fmt::format("line {}: level {} was not reached within {:.0f} s of game time",
                           line.number, line.level, RunReport::kLevelTimeLimit));
    // False even after End, which leaves the line unfinished; done_ keeps Update from coming back
    // to it.
    return false;
}

bool ScriptPlayer::Aim(const ScriptLine& line, float now) {
    // Asked again each frame with the result ignored, so a target that cannot be looked at yet
    // only uses up patience.
    driver->LookAt(line.argument);
    return driver->aimed() || GiveUp(line, now, "is not in sight");
}

bool ScriptPlayer::Take(const ScriptLine& line, float now) {
    GameManager* game = GameManager::instance.get();
    // With no game or no hands the line simply waits, and its patience runs all the same.
    PlayerInteraction* hands = game != nullptr ? game->playerInteraction.get() : nullptr;
    if (hands != nullptr && take_.Step(*driver, *hands)) return true;
    return GiveUp(line, now, "was not taken");
}

// True means that the line is over, not that the run has failed: the script continues with the
// next line and the exit code is unaffected.
bool ScriptPlayer::GiveUp(const ScriptLine& line, float now, const char* what) {
    if (now - lineStarted_ < kPatience) return false;
    engine::Log::Warning("Script line {}: '{}' {} in {:.0f} s", line.number, line.argument, what,
                         kPatience);
    return true;
}

void ScriptPlayer::Update() {
    if (done_ || !driver) return;
    // Several lines can run in one frame, for as long as each is due and finishes at once.
    while (!done_ && next_ < lines.size()) {
        const ScriptLine& line = lines[next_];
        // The due time is checked only before a line begins; one already under way goes straight
        // back to Run.
        if (lineStarted_ < 0 && !Due(line)) return;
        if (!Run(line)) return;
        previousAt_ = engine::Time::time();
        lineStarted_ = -1.0f;
        ++next_;
    }
    // After a `quit` as the last line done_ is already set, and the run must not be ended twice.
    if (!done_) End(0, "the script has ended");
}
