/*
 * Clears a flag now; a delayed call sets it again.
 */
#include "game/Gate.h"

#include "engine/tween/Tween.h"

void CloseGate(bool& gate, float seconds, engine::Object& owner, GateClock clock) {
    gate = false;
    // Captured by reference, so the flag must outlive the wait.
    engine::Tween::DelayedCall(
        seconds, owner, [&gate] { gate = true; }, clock == GateClock::RealTime);
}
