/*
 * Answers time queries from the current world's clock, and only setTimeScale writes to it. During
 * a fixed step, deltaTime and time switch to the fixed values, so the same game code works in both
 * kinds of update.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

Clock& Time::CurrentClock() {
    if (World* world = World::TryCurrent()) return world->clock();
    // Without a world, all callers share this one clock; a time scale set on it doesn't carry over
    // to a world created later.
    static Clock standalone;
    return standalone;
}

float Time::deltaTime() {
    const Clock& c = CurrentClock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}

float Time::time() {
    const Clock& c = CurrentClock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

double Time::timeAsDouble() {
    return CurrentClock().time;
}
float Time::unscaledDeltaTime() {
    return CurrentClock().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(CurrentClock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(CurrentClock().unscaledTime);
}
float Time::fixedDeltaTime() {
    return CurrentClock().fixedDeltaTime;
}
float Time::timeScale() {
    return CurrentClock().timeScale;
}
void Time::setTimeScale(float scale) {
    // Negative scales become 0.
    CurrentClock().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::frameCount() {
    return CurrentClock().frameCount;
}

std::chrono::system_clock::time_point Time::Now() {
    const Clock& c = CurrentClock();
    // Adds the elapsed unscaled seconds to the starting wall clock instead of asking the system,
    // so the result changes only when the clock does.
    return c.wallClockAtStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                    std::chrono::duration<double>(c.unscaledTime));
}

}  // namespace engine
