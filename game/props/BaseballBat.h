#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "game/player/Grabbable.h"

// A baseball bat: nothing to use, it only pushes what it touches, held or thrown; thrown at the
// visitor being inspected, it lands as a blow with a crack.
class BaseballBat : public Grabbable {
public:
    engine::Ref<engine::AudioClip> hitSound;
    bool canDamage = true;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
