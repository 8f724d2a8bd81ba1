#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "game/autoplay/InTheWay.h"
#include "game/autoplay/PlayClock.h"
#include "game/autoplay/PlayerMoves.h"

class Grabbable;
class Visitor;

// The built-in player's inspection of the visitor at the counter before it stamps: it takes
// the chosen tools (seeded) from the counter one after the other, through the same buttons and
// view, and uses each on the visitor (a scan, a look through the X-ray, a breath test, a
// temperature reading). In the tutorial the breath analyzer comes first and is never left out,
// and it waits for the step that asks for it.
class AutoPlayerTools {
public:
    enum class Tool { Scanner, XRayTablet, BreathAnalyzer, TemperatureGun };
    using Moves = PlayerMoves;

    // Each tool is used with this seeded chance; at least one always is.
    static constexpr double kUseChance = 0.5;
    // Looking through the X-ray this long once it is in the hands.
    static constexpr float kXRayLook = 2.5f;
    static constexpr float kReadingSeconds = 3.0f;
    // A tool that cannot be taken or used within this time is left out.
    static constexpr float kPatience = 12.0f;
    // The steps before the analyzer's are other items' business; if they do not end within
    // this time, the analyzer goes on without them.
    static constexpr float kTutorialPatience = 30.0f;

    explicit AutoPlayerTools(const PlayClock& clock) : clock_(clock) {}
    void Seed(uint64_t seed);

    // One frame with `visitor` at the counter; true once its inspection is over. A new
    // visitor starts its inspection afresh.
    bool Step(Visitor& visitor, const Moves& moves);

private:
    enum class Phase { Take, Use };

    void Begin(Visitor& visitor);
    // One frame with the current tool: true when done with it.
    bool StepTool(Tool tool, const Moves& moves);
    bool Take(Grabbable& item, const Moves& moves);
    bool Use(Tool tool, Grabbable& item, const Moves& moves);
    bool Scan(Grabbable& item, const Moves& moves);
    bool TestBreath(Grabbable& item, const Moves& moves);
    bool ReadTemperature(Grabbable& item, const Moves& moves);
    void NextTool();
    // In the tutorial, before the step that asks for the analyzer: true while waiting for it.
    bool WaitForAnalyzerStep();
    static const char* NameOf(Tool tool);
    static Grabbable* Find(Tool tool);

    const PlayClock& clock_;
    std::mt19937_64 random_{1};
    InTheWay inTheWay_;
    engine::Ref<Visitor> visitor_;
    std::vector<Tool> plan_;
    size_t next_ = 0;
    Phase phase_ = Phase::Take;
    float phaseStarted_ = 0.0f;
    bool switchedOn_ = false;
    bool tutorial_ = false;
    float begun_ = 0.0f;
};
