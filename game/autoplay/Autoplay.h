#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"

// The driven runs of the program: --autoplay (the built-in player, --levels N) and
// --script FILE (a replay of timed input). Both print one JSON line of results at exit.
void DeclareAutoplayOptions(engine::CommandLine& commandLine);
// False with a one-line `error` for bad values (the caller exits with status 2).
bool ReadAutoplayOptions(const engine::CommandLine& commandLine, std::string& error);
// Hooks the chosen driver into the run; does nothing when neither option was given.
void InstallAutoplay(engine::Application& application);
