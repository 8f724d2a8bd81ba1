#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "game/props/UsableProp.h"

// A boxing glove to hold and throw: usable in name only, its use changes nothing. Thrown at
// the visitor being inspected, it lands as a blow with a soft thump.
class BoxingGlove : public UsableProp {
public:
    engine::Ref<engine::AudioClip> hitSound;
    bool canDamage = true;

    bool IsUsableWithButton() override { return false; }
    void Use() override {}

    void OnCollisionEnter(const engine::Collision& collision) override;
};
