#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The scene's VisitorPool under `parent`, with six inactive visitor bodies parked at
// `parkPoint`: humanoid ragdoll bodies with an animator and a mover, each dressed in a look of
// its own, with a blinking, speaking face, eyes that follow the player, the VIP sparkle and the
// game's voices.
engine::GameObject* BuildVisitorPool(engine::Transform* parent, engine::Transform* parkPoint);
