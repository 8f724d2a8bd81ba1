#pragma once

#include "engine/core/World.h"

// The engine's showcase (`doorkeeper --showcase`): lit primitives in front of a casino door, a
// skinned humanoid whose face and body move through their blend shapes, particles, a velvet
// rope, a stamp decal, an outlined prop, a tablet showing a second camera's view, world texts
// and a screen UI with buttons, fills and a slider.
engine::SceneEntry ShowcaseScene();
