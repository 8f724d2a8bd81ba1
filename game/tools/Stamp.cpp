/*
 * Runs a stamp swing as a chain of timed steps and turns a touch on the way into the visitor's
 * fate. Use winds up the hand and schedules Strike, Strike reaches for the aim point and ends in
 * ComeBack, and ComeBack brings the hand to rest. OnCollisionEnter is called from outside this
 * chain and passes a valid touch to Decide. Two flags tie the steps together: swinging_ holds off
 * a second swing until the hand is back, while isStamping lets a touch count only from Strike
 * until the first bone is hit or the swing ends.
 */
#include "game/tools/Stamp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wired.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PlayerHands.h"
#include "game/player/ThrustAim.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"
#include "services/analytics/FBAnalytics.h"

using engine::HandSide;
using engine::Ref;
using engine::Tween;

namespace {

constexpr float kSwingStep = 0.2f;
constexpr int kPersonEventMaxLevel = 30;

bool PrimaryPointerHeld() {
    engine::EventSystem* events = engine::EventSystem::Find();
    return events != nullptr &&
           (events->IsPointerDown(engine::PointerEventData::kMouse) || events->IsPointerDown(0));
}

}  // namespace

void Stamp::Awake() {
    Grabbable::Awake();
    if (!engine::Wired(*this, {{"stampPos", stampPos}})) setEnabled(false);
}

// The swing: the hand turns into the stamping pose, strikes towards the aim point, and comes
// back to rest; the touch on the way decides (OnCollisionEnter).
void Stamp::Use() {
    PlayerHands* hands = Hands();
    if (isStamping || swinging_ || hands == nullptr) return;
    swinging_ = true;
    swingingHands_ = hands;
    hands->Hide(HandSide::Left);
    hands->MoveToPose("Stamp", kSwingStep);
    Tween::DelayedCall(
        kSwingStep, *this, [this] { Strike(); }, false);
}

void Stamp::Strike() {
    PlayerHands* hands = swingingHands_.get();
    // The hands can be gone after the wind-up. Clearing swinging_ lets a later Use start again;
    // isStamping has not been set yet.
    if (hands == nullptr) {
        swinging_ = false;
        return;
    }
    // Set before the reach starts, so that a contact anywhere along the way counts.
    isStamping = true;
    ThrustAim aim = ThrustAim::Towards(hands->HandPosition(HandSide::Right), stampPos->position(),
                                       stampLayerMask, hitOffset);
    // A miss has no surface to paint, but the hand still travels to the aim's destination. The
    // normal points out of the surface, so it is negated to make the decal face into it.
    if (aim.hit && MyDecal)
        MyDecal->Paint(aim.info.point, engine::Quaternion::LookRotation(-aim.info.normal), 0, 1.0f,
                       0, PrimaryPointerHeld());
    engine::Vector3 target = aim.destination;
    engine::Sequence::Create()
        .Append(hands->Reach(HandSide::Right, target, kSwingStep))
        .AppendCallback([this] { ComeBack(); })
        .SetTarget(Ref<engine::Object>(this));
}

void Stamp::ComeBack() {
    SoundManager::PlaySfx(stampSfx.get());
    PlayerHands* hands = swingingHands_.get();
    if (hands == nullptr) {
        isStamping = swinging_ = false;
        return;
    }
    engine::Sequence::Create()
        .Append(hands->Rest(HandSide::Right, kSwingStep))
        .AppendCallback([this] {
            // A swing that touched nobody still has isStamping set, so both flags are cleared
            // before the tutorial hears of the stamp.
            isStamping = swinging_ = false;
            GameManager::RaiseTutorialCue(TutorialCue::Stamped);
        })
        .SetTarget(Ref<engine::Object>(this));
}

void Stamp::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr || collision.gameObject->layer() != Layers::VisitorBones ||
        !isStamping)
        return;
    engine::Log::Info("Stamp {}", StampTypeName(stampType));
    // Cleared before Decide, so further bones touched in the same swing are ignored. The swing is
    // spent even when Decide turns the visitor down.
    isStamping = false;
    Decide(collision);
}

void Stamp::Decide(const engine::Collision& collision) {
    Visitor* visitor = Visitor::OfBone(collision.collider);
    // One decision per visitor, and only while it is being inspected.
    if (visitor == nullptr || !visitor->AwaitsDecision()) return;
    // Marked at once, although the visitor is only sent off kDecisionDelay later.
    visitor->stamped = true;
    bool green = stampType == StampType::Green;
    int level = GameManager::levelNum();
    // Level 30 still reports. A green stamp on level 12 sends "Person_12_Approved".
    if (level <= kPersonEventMaxLevel)
        FBAnalytics::CustomEvent("Person_" + std::to_string(level) +
                                 (green ? "_Approved" : "_ReJected"));
    // The visitor owns the call: it goes with the visitor.
    Tween::DelayedCall(
        kDecisionDelay, *visitor,
        [visitor, green] {
            if (green)
                visitor->GoToCasino();
            else
                visitor->GoToRejectedPos1();
        },
        false);
    // GetContact(0) needs at least one contact.
    if (stampParticle && collision.contactCount() > 0) {
        stampParticle->transform().setPosition(collision.GetContact(0).point -
                                               engine::Vector3(0, 0, 0.1f));
        stampParticle->Play();
    }
}
