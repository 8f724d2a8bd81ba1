/*
 * Casts a ray along the player's view and turns a hit into effects, recoil, a push and anger. For
 * each hit ShowHit, Recoil and HitBody run in that order: ShowHit forgets what the last impact
 * rode on, and HitBody sets it anew if a rigid body was struck. LateUpdate then keeps the impact
 * at that spot while it plays. The hit count belongs to the pistol, so hits on different visitors
 * add up.
 */
#include "game/props/Pistol.h"

#include "engine/anim/RagdollBone.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/Gate.h"
#include "game/player/PlayerHands.h"
#include "game/session/SoundManager.h"
#include "game/visitors/KnockDown.h"
#include "game/visitors/Visitor.h"

using engine::Vector3;

namespace {

constexpr float kRecoilLift = 0.05f;
constexpr float kRecoilSeconds = 0.05f;

}  // namespace

// Its own collider stays off while it is held, so that it never blocks its own shots.
void Pistol::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    engine::Tween::DelayedCall(
        grabDur, *this,
        [this] {
            // The pistol may have been dropped before the delay ran out; without the test on
            // grabbed this would switch off the collider that Drop had just switched on.
            if (coll && grabbed) coll->setEnabled(false);
        },
        false);
}

void Pistol::Drop() {
    Grabbable::Drop();
    if (coll) coll->setEnabled(true);
}

// One shot at most every 0.15 s, whether or not it hits.
void Pistol::Use() {
    if (!canUse) return;
    CloseGate(canUse, kFireInterval, *this);
    // A shot can come before the delayed call of Grab has run, so the collider is switched off
    // here too.
    if (coll) coll->setEnabled(false);
    engine::RaycastHit hit;
    if (!LookRay(range, layerMask, hit)) return;
    ShowHit(hit);
    Recoil();
    HitBody(hit);
}

void Pistol::ShowHit(const engine::RaycastHit& hit) {
    if (muzzleFlash) muzzleFlash->Play();
    if (bulletEffect) {
        bulletEffect->transform().SetParent(nullptr, true);
        bulletEffect->transform().SetPositionAndRotation(
            hit.point, engine::Quaternion::LookRotation(hit.normal));
        bulletEffect->Play();
    }
    // The hole is painted looking into the surface, against the normal, while the impact effect
    // faces out along it.
    if (bulletHoles) bulletHoles->Paint(hit.point, engine::Quaternion::LookRotation(-hit.normal));
    SoundManager::PlaySfx(shootSfx.get());
    // Otherwise, after a hit on something without a rigid body, LateUpdate would pull the impact
    // back to the body hit before.
    effectRidesOn_.Reset();
}

void Pistol::Recoil() {
    if (PlayerHands* hands = Hands())
        hands->Kick(engine::HandSide::Right, Vector3::up() * kRecoilLift, kRecoilSeconds);
}

void Pistol::HitBody(const engine::RaycastHit& hit) {
    if (hit.rigidbody == nullptr) return;
    // The push goes straight into the surface and not along the shot: a normal of (0, 0, -1) with
    // a force of 4 gives (0, 0, 4).
    hit.rigidbody->AddForce(-hit.normal * bulletForce, engine::ForceMode::Impulse);
    if (hit.transform != nullptr) {
        effectRidesOn_ = hit.transform;
        effectLocalPoint_ = hit.transform->InverseTransformPoint(hit.point);
    }
    engine::RagdollBone* bone = hit.collider ? engine::RagdollBone::Of(*hit.collider) : nullptr;
    if (bone == nullptr) return;
    ++count;
    Visitor* visitor = bone->GetOwnerComponent<Visitor>();
    if (visitor == nullptr) return;
    engine::Log::Info("Pistol hit {}", visitor->gameObject().name);
    visitor->AngryCountIncrease();
    // The fifth hit resets the count before the visitor's state is tested. If that visitor is not
    // being checked, the hit is spent without a fall and five more are needed.
    if (count < kHitsToFell) return;
    count = 0;
    if (visitor->visitorState != VisitorState::Checking) return;
    KnockDown{.velocity = -hit.normal * ragdollImpactForce, .duration = ragdollImpactDuration}
        .Apply(*visitor, bone->body());
}

// The impact rides with the body it hit, without being its child.
void Pistol::LateUpdate() {
    if (!bulletEffect || !effectRidesOn_ || !bulletEffect->isPlaying()) return;
    bulletEffect->transform().setPosition(effectRidesOn_->TransformPoint(effectLocalPoint_));
}
