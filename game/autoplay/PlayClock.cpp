/*
 * Adds up the length of the held-up frames and takes it off game time.
 */
#include "game/autoplay/PlayClock.h"

#include "engine/core/Time.h"

float PlayClock::Now() const {
    return engine::Time::time() - heldUp_;
}

void PlayClock::HoldUp() {
    heldUp_ += engine::Time::deltaTime();
}
