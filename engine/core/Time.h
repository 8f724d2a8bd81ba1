#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The clock state one World advances; every reading of Time comes from here, so the headless
// runner's virtual clock gives the same callbacks on every run.
struct Clock {
    double time = 0.0;          // scaled game time
    double unscaledTime = 0.0;  // real (or virtual) time since start
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 50.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0.0;
    int frameCount = 0;
    // Update steps begun. Waits end only after an Update step has run since they began, so a
    // pulse raised before this frame's Update (pointer events, contacts, Start) is seen by
    // exactly one Update of every behaviour.
    int updateSteps = 0;
    bool inFixedStep = false;
    std::chrono::system_clock::time_point wallClockAtStart = std::chrono::system_clock::now();
};

class Time {
public:
    // Inside FixedUpdate these give the fixed step, as game code expects.
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    // Date and time for calendars and logs: the wall clock at start plus the time run since.
    static std::chrono::system_clock::time_point Now();

    // The clock in use (the current World's, or a standalone one outside any world).
    static Clock& CurrentClock();
};

}  // namespace engine
