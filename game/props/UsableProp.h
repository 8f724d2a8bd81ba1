#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"

// A prop that the use button drives: a Grabbable with the use contract. The rewarded flag is
// set per prop by the scene and changed only by SetRewardedUsable; an effect that is switched
// on and off overrides Activate and DeActivate.
class UsableProp : public Grabbable, public RewardedUsable {
public:
    void Activate() override {}
    void DeActivate() override {}

protected:
    // The player's view, where shots, flames and sight checks start; null without a player.
    static engine::Transform* PlayerCamera();
    // A ray along the player's view; false when it meets nothing within `range`.
    static bool LookRay(float range, int layerMask, engine::RaycastHit& hit);
};
