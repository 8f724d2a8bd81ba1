/*
 * Burns the visitor in the line of fire while the trigger is on. Activate() and DeActivate()
 * switch the effects and the active flag, and Update() runs FlameCheck() at intervals, which
 * remembers the burning visitor so that DeActivate() can put it out.
 */
#include "game/props/FlameThrower.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/visitors/Visitor.h"

void FlameThrower::Activate() {
    if (fireParticle) fireParticle->Play();
    if (fireLoop) fireLoop->SetOn(true);
    active = true;
    engine::Log::Info("Flame on");
}

// The visitor it was burning stops burning at once.
void FlameThrower::DeActivate() {
    if (fireParticle) fireParticle->Stop();
    if (fireLoop) fireLoop->SetOn(false);
    if (visitor) {
        visitor->burnTime = -1.0f;
        if (visitor->animator) visitor->animator->SetBool(engine::BodyParameter::Burn, false);
        visitor.Reset();
    }
    if (active) engine::Log::Info("Flame off");
    active = false;
}

void FlameThrower::Update() {
    // The next check is timed from the last one, so the ray is cast once per raycastInterval at
    // most, not every frame.
    if (!active || engine::Time::time() < nextRaycastTime) return;
    FlameCheck();
    nextRaycastTime = engine::Time::time() + raycastInterval;
}

void FlameThrower::FlameCheck() {
    engine::RaycastHit hit;
    if (!LookRay(range, layerMask, hit) || hit.collider == nullptr) {
        visitor.Reset();  // its burning runs out by itself
        return;
    }
    Visitor* burning = hit.collider->gameObject().GetComponent<Visitor>();
    if (burning == nullptr) return;
    // A negative burnTime means not burning, the value DeActivate() writes, so the log notes the
    // start and not each renewal.
    if (burning->burnTime < 0.0f) engine::Log::Info("Burning {}", burning->gameObject().name);
    burning->Burn();
    visitor = burning;
}
