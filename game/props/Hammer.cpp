/*
 * A blow is two sequences in a row: Use hides the left hand and winds up, then Strike picks the
 * aim point, swings and rests. Contacts arrive separately through OnCollisionEnter, which lets one
 * count only while isUsing is set. The same flag refuses a second use, so whichever way the motion
 * ends has to clear it.
 */
#include "game/props/Hammer.h"

#include "engine/anim/RagdollBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/player/HitBurst.h"
#include "game/player/PlayerHands.h"
#include "game/player/ThrustAim.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Blow.h"
#include "game/visitors/KnockDown.h"
#include "game/visitors/Visitor.h"

using engine::HandSide;
using engine::Vector3;

namespace {

constexpr float kSwingStep = 0.2f;
constexpr float kBlowPush = 20.0f;
// A draw from Range(0, 3) fells the visitor only when it is 2, that is kFellOneIn - 1.
constexpr int kFellOneIn = 3;
const KnockDown kFell{.velocity = Vector3::forward() * 20.0f, .duration = 0.05f};

}  // namespace

// Wind-up, strike, back to rest: the blow counts from the first step to the last.
void Hammer::Use() {
    PlayerHands* hands = Hands();
    if (isUsing || hands == nullptr) return;
    isUsing = true;
    hands->Hide(HandSide::Left);
    // The callback runs 0.2 s later, when the hands may be gone, so it holds a reference it can
    // test instead of the raw pointer.
    engine::Ref<PlayerHands> holder(hands);
    engine::Sequence::Create()
        .Append(hands->MoveToPose("HammerLoad", kSwingStep))
        .AppendCallback([this, holder] {
            if (holder) {
                Strike(*holder);
            } else {
                // No strike follows here, so nothing later would clear the flag and the hammer
                // would refuse each further use.
                isUsing = false;
            }
        })
        .SetTarget(engine::Ref<engine::Object>(this));
}

// Down at what lies ahead across the counter, then back to the holding pose.
void Hammer::Strike(PlayerHands& hands) {
    Vector3 origin = hands.HandPosition(HandSide::Right);
    engine::Transform* aim = hands.MarkerOf("Punch", HandSide::Right);
    // Without a "Punch" marker the aim point is the hand's own position.
    ThrustAim blow =
        ThrustAim::Towards(origin, aim ? aim->position() : origin, strikeLayerMask, Vector3{});
    SoundManager::PlaySfx(swingSound.get());
    engine::Sequence::Create()
        .Append(hands.Strike(HandSide::Right, "HammerHit", blow.destination, kSwingStep))
        .Append(hands.Rest(HandSide::Right, kSwingStep))
        .AppendCallback([this] { isUsing = false; })
        .SetTarget(engine::Ref<engine::Object>(this));
}

void Hammer::OnCollisionEnter(const engine::Collision& collision) {
    if (!isUsing || !Blow::Lands(collision, canDamage, *this, hitSound.get())) return;
    if (!Blow::PushBack(collision, kBlowPush)) return;
    PlayHitBurst(bodySlamParticle.get(), collision.GetContact(0).point);
    Visitor* visitor = Blow::InspectedVisitor(collision);
    // A bone of a visitor that is not being inspected has been pushed by now, but it neither
    // angers nor fells anyone.
    if (visitor == nullptr) return;
    Blow::AngerCurrentVisitor();
    if (engine::Random::Range(0, kFellOneIn) != kFellOneIn - 1) return;
    engine::RagdollBone* bone = engine::RagdollBone::Of(*collision.collider);
    kFell.Apply(*visitor, bone->body());
}
