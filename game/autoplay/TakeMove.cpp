/*
 * Each Step acts on what the hand holds: the target ends the move, anything else is thrown aside,
 * and an empty hand aims at the target and grabs. Step must be called every frame until it returns
 * true.
 */
#include "game/autoplay/TakeMove.h"

#include "engine/core/Time.h"
#include "game/autoplay/InputDriver.h"
#include "game/player/PlayerInteraction.h"

bool TakeMove::Step(InputDriver& driver, PlayerInteraction& hands) {
    Grabbable* held = hands.grabbedObject.get();
    if (held != nullptr && InputDriver::IsTarget(*held, target_)) return true;
    if (held != nullptr) {
        ThrowAside(driver, hands);
        return false;
    }
    driver.LookAt(target_);
    if (driver.aimed()) PressSpaced(driver, "grab");
    return false;
}

// The spot is fixed once per throw, since the view turns towards it.
void TakeMove::ThrowAside(InputDriver& driver, PlayerInteraction& hands) {
    if (!hands.playerCamera) return;
    if (!aside_) aside_ = InputDriver::AsidePoint(*hands.playerCamera);
    driver.LookAt(*aside_);
    if (driver.aimed() && PressSpaced(driver, "throw")) aside_.reset();
}

bool TakeMove::PressSpaced(InputDriver& driver, const char* button) {
    float now = engine::Time::time();
    // Grab and throw share this timer. A press the driver refuses does not restart it, so it can
    // be tried again in the next frame.
    if (now - lastPress_ < kPressSpacing || !driver.Press(button)) return false;
    lastPress_ = now;
    return true;
}
