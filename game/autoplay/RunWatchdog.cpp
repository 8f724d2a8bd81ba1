/*
 * Restarts a timer whenever the count of level increments changes and ends the run with status 1
 * once kStallSeconds pass without a change. lastIncrements_ starts at -1, so a count of 0 in the
 * first frame is already a change and starts the timer.
 */
#include "game/autoplay/RunWatchdog.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/session/GameManager.h"

void RunWatchdog::Update() {
    if (fired_) return;
    // Unscaled, so that a game paused with a time scale of 0 is still watched.
    float now = engine::Time::unscaledTime();
    int increments = GameManager::levelIncrements();
    if (increments != lastIncrements_) {
        lastIncrements_ = increments;
        lastAdvance_ = now;
        return;
    }
    if (now - lastAdvance_ < kStallSeconds) return;
    // Set before quitting, so that a further Update does not report the stall again.
    fired_ = true;
    std::string where = GameManager::instance ? fmt::format("at level {}", GameManager::levelNum())
                                              : std::string("outside the game scene");
    std::string why = fmt::format("the level has not advanced for {:.0f} s of game time ({})",
                                  kStallSeconds, where);
    engine::Log::Error("Watchdog: {}", why);
    std::fprintf(stderr, "doorkeeper: watchdog: %s; the run ends\n", why.c_str());
    if (engine::Application* app = engine::Application::Current()) app->Quit(1);
}
