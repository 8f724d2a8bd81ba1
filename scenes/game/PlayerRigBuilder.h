#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerInteraction.h"

// What the player rig builder made, for the controls builder that finishes it.
struct PlayerRig {
    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    // Holds the hands and the grab point; its input and tuning come from the controls.
    PlayerInteraction* hands = nullptr;
};

// The player behind the counter: the camera rig (turned by the tutorial), the head with the
// camera, both hands in sleeves with their bones, the grab point and every pose marker, and the
// player's input, look and interaction components in the order they run.
PlayerRig BuildPlayerRig(engine::Vector3 standAt, engine::Transform* sellPos);
