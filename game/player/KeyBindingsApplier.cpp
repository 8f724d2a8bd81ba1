/*
 * Passes the engine's Start call straight to KeyBindings::Apply, keeping no state.
 */
#include "game/player/KeyBindingsApplier.h"

#include "game/player/KeyBindings.h"

void KeyBindingsApplier::Start() {
    KeyBindings::Apply();
}
