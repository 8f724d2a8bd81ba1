/*
 * Turns the punch buttons into thrusts of the fists. Punching() takes the stance, picks the fist
 * and, after a short wind-up, has Thrust() send it to the point ThrustAim finds and back, with the
 * fist's collider enabled meanwhile. The punching flag spans that whole cycle and turns away
 * further punches until the fist is back at rest. A super punch is armed by the reward callback of
 * an advertisement, and SuperPunch() switches its flag, glow and button together.
 */
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "game/Gate.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PunchCollider.h"
#include "game/player/ThrustAim.h"
#include "game/session/SoundManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"

using engine::HandSide;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {

constexpr float kWindUp = 0.05f;
constexpr float kThrustSeconds = 0.2f;
constexpr float kSuperPunchGate = 0.25f;

}  // namespace

// [SECTION] dispatch

void PlayerInteraction::DispatchPunch() {
    if (!playerInput->Punch()) return;
    engine::Log::Info("Punch Pressed");
    Punching();
}

void PlayerInteraction::DispatchSuperPunch() {
    if (!canSuperPunch || !playerInput->SuperPunch()) return;
    CloseGate(canSuperPunch, kSuperPunchGate, *this);
    SoundManager::PlayButtonClick();
    engine::Log::Info("Super Punch Pressed");
    if (!AdsManager::instance) return;
    // The advertisement answers later, when this object may no longer exist, so the callback holds
    // a Ref and tests it instead of using a bare this.
    engine::Ref<PlayerInteraction> self(this);
    AdsManager::instance->ShowRewardedAd(Placement::SpecialPunch, [self] {
        if (!self) return;
        self->SuperPunch(true);
        self->PunchStance();
    });
}

// [SECTION] the punch

void PlayerInteraction::Punching() {
    if (punching) return;
    PunchStance();
    punching = true;
    HandSide side = RPunch ? HandSide::Right : HandSide::Left;
    // Flipped as soon as the side is chosen, so the fists alternate: with RPunch true the right
    // one goes now and the left one next time.
    RPunch = !RPunch;
    Tween::DelayedCall(
        kWindUp, *this, [this, side] { Thrust(side); }, false);
}

void PlayerInteraction::PunchStance() {
    punchMode = true;
    for (HandSide side : {HandSide::Right, HandSide::Left}) {
        hands->Relax(side);
        hands->SetFist(side, true);
    }
    SoundManager::PlayButtonClick();
    hands->Place("PunchStance");
}

// Out to what the ray meets (or the punch marker), back to rest: 0.4 s with the fist live.
void PlayerInteraction::Thrust(HandSide side) {
    Vector3 origin = hands->HandPosition(side);
    engine::Transform* marker = hands->MarkerOf("Punch", side);
    // Without a marker the target is the fist's own position, which gives the aim zero length and
    // a zero direction.
    Vector3 target = marker ? marker->position() : origin;
    engine::Sequence thrust = engine::Sequence::Create();
    // FistDestination() runs while the sequence is being built, so the push it gives to a struck
    // body comes at the start of the thrust, not when the fist arrives.
    thrust.Append(hands->Reach(side, FistDestination(origin, target), kThrustSeconds))
        .AppendCallback([this, side] {
            hands->Rest(side, kThrustSeconds).OnComplete([this, side] {
                // Both end only when the fist is back at rest. Clearing punching earlier would let
                // the next punch start while this fist is still returning.
                SetFistLive(side, false);
                punching = false;
            });
        })
        .SetTarget(engine::Ref<engine::Object>(this));
    SetFistLive(side, true);
}

Vector3 PlayerInteraction::FistDestination(Vector3 origin, Vector3 target) const {
    ThrustAim aim = ThrustAim::Towards(origin, target, punchLayerMask, punchHitOffset);
    // The direction has unit length, so the impulse equals punchForce, 10 by default; a zero
    // direction gives no push.
    if (aim.hit && aim.info.rigidbody != nullptr)
        aim.info.rigidbody->AddForce(aim.direction * punchForce, engine::ForceMode::Impulse);
    return aim.destination;
}

void PlayerInteraction::SetFistLive(HandSide side, bool live) {
    const engine::Ref<PunchCollider>& fist =
        side == HandSide::Right ? RPunchCollider : LPunchCollider;
    if (!fist) return;
    if (auto* volume = fist->gameObject().GetComponent<engine::Collider>())
        volume->setEnabled(live);
}

void PlayerInteraction::SuperPunch(bool enable) {
    IsSuperPunch = enable;
    SetShown(RPowerParticle, enable);
    SetShown(LPowerParticle, enable);
    // The button is hidden while the punch is armed, so another advertisement cannot be asked for
    // from it before this punch is spent.
    if (const Ref<FP_Button>& button = playerInput->mobileInputs.superPunchButton)
        SetShown(&button->gameObject(), !enable);
}
