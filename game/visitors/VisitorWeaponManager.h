#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/Grabbable.h"

// Arms a visitor body, once, at its first activation: each hand may show one of the weapons
// that sit hidden on it. A body reused from the pool keeps what it got.
class VisitorWeaponManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<Grabbable>> LeftWeapons;
    std::vector<engine::Ref<Grabbable>> RightWeapons;

    // A hand is armed when a draw from 0 to 49 is divisible by this: 17 of 50.
    static constexpr int kDraws = 50;
    static constexpr int kArmedEvery = 3;

    void Awake() override;

    // The weapons showing now, both hands.
    std::vector<Grabbable*> ShownWeapons() const;

private:
    void ArmHand(const std::vector<engine::Ref<Grabbable>>& weapons, const char* hand);
};
