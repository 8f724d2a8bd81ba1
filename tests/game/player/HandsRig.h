#pragma once

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/player/FP_Input.h"
#include "game/player/PlayerHandsBuilder.h"
#include "game/player/PlayerInteraction.h"

// The player the hand tests share, looking along +Z: the input with the action buttons asked
// for, the game's controller with a camera and the hand rig. It is built inactive, so that a
// fixture can wire more before the controller wakes; the fixture then activates `player`.
struct HandsRig {
    using Button = engine::Ref<FP_Button> Inputs::*;
    // The buttons the aim check shows and hides that the hand tests press.
    static constexpr Button kActionButtons[] = {&Inputs::grabButton, &Inputs::throwButton,
                                                &Inputs::useButton,  &Inputs::wearButton,
                                                &Inputs::sellButton, &Inputs::pressButton};

    engine::GameObject* player = nullptr;
    FP_Input* input = nullptr;
    PlayerInteraction* hands = nullptr;
    engine::Transform* camera = nullptr;
    PlayerHands* rig = nullptr;

    static HandsRig BuildInactive(std::span<const Button> buttons = kActionButtons,
                                  engine::Vector3 at = {}) {
        HandsRig built;
        built.player = engine::GameObject::Create("Player");
        built.player->SetActive(false);
        built.player->transform().setPosition(at);
        built.input = built.player->AddComponent<FP_Input>();
        for (Button button : buttons)
            built.input->mobileInputs.*button =
                engine::GameObject::Create("Button")->AddComponent<FP_Button>();
        built.hands = built.player->AddComponent<PlayerInteraction>();
        built.camera =
            &engine::GameObject::Create("Camera", &built.player->transform())->transform();
        built.hands->playerCamera = built.camera;
        built.rig = &PlayerHandsBuilder::Build(*built.camera);
        built.hands->hands = built.rig;
        built.hands->grabPoint = built.rig->grabPoint;
        return built;
    }
};
