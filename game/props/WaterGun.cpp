/*
 * Switches the stream, its sound and the flag behind IsOn together; either part may be absent.
 */
#include "game/props/WaterGun.h"

#include "engine/core/Log.h"
#include "engine/core/Wired.h"

void WaterGun::Awake() {
    SwitchedProp::Awake();
    engine::Wired(*this, {{"waterStream", waterStream}});
}

void WaterGun::Activate() {
    if (waterStream) waterStream->Activate();
    active = true;
    if (waterLoop) waterLoop->SetOn(true);
    engine::Log::Info("Water on");
}

void WaterGun::DeActivate() {
    if (waterStream) waterStream->Deactivate();
    // Tested before the flag is cleared, so switching off twice logs once.
    if (active) engine::Log::Info("Water off");
    active = false;
    if (waterLoop) waterLoop->SetOn(false);
}
