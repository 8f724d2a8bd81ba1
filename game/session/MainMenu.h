#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The main menu: loads the game scene in the background from the moment it opens, and switches
// to it a few seconds after Play behind a loading screen.
class MainMenu : public engine::Behaviour {
public:
    static constexpr int kGameSceneIndex = 2;
    static constexpr float kSwitchDelay = 3.0f;

    engine::Ref<engine::AudioClip> playButton;
    engine::Ref<engine::GameObject> loadingScreen;
    std::shared_ptr<engine::AsyncOperation> sceneLoadOperation;

    void Start() override;
    void OnDestroy() override;
    void PlayButton();
};
