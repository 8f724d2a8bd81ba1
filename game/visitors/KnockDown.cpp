/*
 * Fells a visitor: its ragdoll takes over and is pushed, then OnFall follows after a delay. A
 * visitor without a ragdoll skips the push but still gets the OnFall call.
 */
#include "game/visitors/KnockDown.h"

#include "engine/anim/Ragdoll.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/visitors/Visitor.h"

namespace {
constexpr float kCalmAfterFall = 0.5f;
}

void KnockDown::Apply(Visitor& visitor, engine::Rigidbody* hitBone) const {
    visitor.SetWalkingConstraint();
    if (engine::Ragdoll* ragdoll = visitor.ragdoll.get()) {
        ragdoll->SwitchToFalling();
        ragdoll->AddImpactToAllBones(velocity, duration, engine::ForceMode::Acceleration);
        // Comes on top of the push the bone shared with all others.
        if (hitBone != nullptr)
            ragdoll->AddImpact(*hitBone, velocity, duration, engine::ForceMode::VelocityChange);
    }
    engine::Tween::DelayedCall(kCalmAfterFall, visitor, [&visitor] { visitor.OnFall(); });
}
