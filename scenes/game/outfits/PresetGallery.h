#pragma once

#include <string>

#include "engine/app/CommandLine.h"
#include "engine/core/World.h"

// The authoring views of the character presets:
//   --preset-gallery FIRST   five visitors side by side in presets FIRST to FIRST+4
//   --save-preset N=FILE     dresses a visitor in preset N and writes it back out as a preset,
//                            the way an author saves a character they dressed.
void DeclarePresetOptions(engine::CommandLine& commandLine);
// False with a one-line `error` for bad values (the caller exits with status 2).
bool ReadPresetOptions(const engine::CommandLine& commandLine, std::string& error);
bool PresetToolChosen();
// The one scene the chosen tool runs in.
engine::SceneEntry PresetToolScene();
