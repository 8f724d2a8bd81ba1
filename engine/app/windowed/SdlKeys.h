#pragma once

#include <SDL.h>

#include "engine/core/Input.h"

namespace engine {

// The engine's key for an SDL scancode (the key's place, so layouts do not move WASD).
KeyCode KeyFromScancode(SDL_Scancode scancode);

}  // namespace engine
