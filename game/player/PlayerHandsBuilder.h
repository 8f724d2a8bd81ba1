#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "game/player/PlayerHands.h"

// Builds the player's hands under the camera from the pose table: both rigs with their
// forearm and hand bones and animators, the grab point, the fists' contact points and one
// marker per pose row. The scene dresses each hand (`dress`, before the animators bind to
// the bones, so that meshes named like bones move with them); tests use the same rig bare.
class PlayerHandsBuilder {
public:
    using Dresser = std::function<void(const PlayerHands::Hand&, engine::HandSide)>;
    static PlayerHands& Build(engine::Transform& camera, const Dresser& dress = {});
};
