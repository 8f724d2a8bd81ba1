#pragma once

namespace engine {
class Object;
}

// Which clock a closed gate waits on: game time, or real time whatever the time scale.
enum class GateClock { GameTime, RealTime };

// Shuts a gate flag for `seconds`, so that a button or an item acts at most once in that while.
// The gate is a field of `owner`, and the reopening ends with the owner.
void CloseGate(bool& gate, float seconds, engine::Object& owner,
               GateClock clock = GateClock::GameTime);
