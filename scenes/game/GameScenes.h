#pragma once

#include <vector>

#include "engine/core/World.h"

// The build list of the game: 0 the loader (with the services that survive scene changes),
// 1 "MainMenu", 2 the game scene.
std::vector<engine::SceneEntry> GameBuildList();
