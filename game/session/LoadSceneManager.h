#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// The start-up scene's loader: waits a moment, then opens the next scene by name.
class LoadSceneManager : public engine::Behaviour {
public:
    float delay = 3.0f;
    std::string sceneName = "MainMenu";

    void Start() override;

private:
    engine::Coroutine LoadAfterDelay();
};
