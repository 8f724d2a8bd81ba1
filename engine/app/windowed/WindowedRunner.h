#pragma once

#include "engine/app/Application.h"

namespace engine {

// Runs the application in a window (SDL2, OpenGL 3.3 core or OpenGL ES 3.0, SDL_mixer): 1280×720
// by default, resizable, F11 for full screen. Returns the exit status; 1 when no window opens.
int RunWindowed(Application& application);

}  // namespace engine
