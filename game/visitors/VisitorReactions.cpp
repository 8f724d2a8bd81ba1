/*
 * Turns what befalls a visitor into sounds, faces, movement and punches. AngryCountIncrease raises
 * angryCount until the visitor is furious, then hands over to BecomeFurious, which starts the
 * PunchBack loop while the visitor is being checked. CoolDown, also run on a fall, ends that loop
 * and lowers the anger. A set punchCor means that the loop is running, so whatever ends the loop
 * must clear it.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RagdollBone.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/Gate.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using namespace engine;

namespace {

constexpr float kHitLinePause = 3.0f;
constexpr float kPunchInterval = 3.5f;
constexpr float kPunchReachDelay = 0.5f;
constexpr float kBurnSeconds = 3.0f;
constexpr float kStandUpWalkDelay = 2.0f;
constexpr float kFemaleChestSize = 50.0f;
constexpr int kCalmingDrop = 2;

}  // namespace

Visitor* Visitor::OfBone(const Collider* collider) {
    // A null collider, or one that belongs to no ragdoll bone, gives null, so callers must test
    // the result.
    RagdollBone* bone = collider ? RagdollBone::Of(*collider) : nullptr;
    return bone ? bone->GetOwnerComponent<Visitor>() : nullptr;
}

bool Visitor::AwaitsDecision() const {
    return visitorState == VisitorState::Checking && !stamped;
}

bool Visitor::OnItsFeet() const {
    // A visitor without a ragdoll cannot be knocked over and counts as standing.
    return !ragdoll || ragdoll->mode() == RagdollMode::Animated;
}

void Visitor::AngryCountIncrease() {
    // Tested before the increment: a hit on a visitor that is already furious adds nothing to the
    // count.
    if (IsFurious()) {
        BecomeFurious();
        return;
    }
    ++angryCount;
    Log::Info("AngryCount {}", angryCount);
    SoundManager::PlaySfx(HurtSfx());
    // The count and the hurt sound come before this test, so a hit that falls within the pause
    // still has both and loses only the line and the face.
    if (!CanPlayHitAudio) return;
    CloseGate(CanPlayHitAudio, kHitLinePause, *this, GateClock::RealTime);
    PlayRandomDialogue(voiceType.gettingHitDialogs);
    if (expressionManager) {
        expressionManager->PlayExpression("Neutral");
        expressionManager->PlayExpression("Sad");
    }
}

AudioClip* Visitor::HurtSfx() const {
    // A chest size of exactly 50 takes the male sound.
    return (ChestSize() > kFemaleChestSize ? femaleHurtSfx : maleHurtSfx).get();
}

void Visitor::BecomeFurious() {
    ShowRedFade(true);
    // Without the punchCor test, each further hit would start another punching loop beside the
    // first.
    if (visitorState != VisitorState::Checking || punchCor) return;
    Log::Info("Furious {}", gameObject().name);
    if (animator) animator->SetLayerWeight(BodyParameter::PunchingLayer, 1.0f);
    punchCor = StartCoroutine(PunchBack());
    PlayRandomDialogue(voiceType.gettingAngryDialogs);
    if (expressionManager) {
        expressionManager->PlayExpression("Neutral");
        expressionManager->PlayExpression("Angry");
    }
}

Coroutine Visitor::PunchBack() {
    while (IsFurious()) {
        co_await WaitForSeconds(kPunchInterval);
        // The visitor may have calmed down during the wait.
        if (!IsFurious()) break;
        ThrowPunch();
        // The distance is measured half a second after the throw, so a player who has left
        // punchRange by then is spared. One full round takes 3.5 + 0.5 = 4 seconds.
        co_await WaitForSeconds(kPunchReachDelay);
        GameManager* manager = GameManager::instance.get();
        if (manager == nullptr || !manager->playerInteraction) continue;
        float distance = Vector3::Distance(transform().position(),
                                           manager->playerInteraction->transform().position());
        Log::Info("Dist {}", distance);
        if (distance <= punchRange) manager->ShowRevivePanel();
    }
    // Cleared here as well as in CoolDown, or BecomeFurious could not start a new loop later.
    punchCor = {};
}

// Left and right in turns.
void Visitor::ThrowPunch() {
    if (!animator) return;
    animator->SetTrigger(BodyParameter::Punch);
    animator->SetBool(BodyParameter::PunchDirection,
                      !animator->GetBool(BodyParameter::PunchDirection));
}

void Visitor::ShowRedFade(bool shown) const {
    GameManager* manager = GameManager::instance.get();
    if (manager != nullptr && manager->redFade) manager->redFade->SetActive(shown);
}

// Hit again and again, the visitor burns on until three seconds after the last flame.
void Visitor::Burn() {
    burnTime = kBurnSeconds;
}

void Visitor::GetWet() {
    Log::Info("Getting wet");
    PlayRandomDialogue(voiceType.gettingWetDialogs);
    if (expressionManager) {
        expressionManager->PlayExpression("Neutral");
        expressionManager->PlayExpression("Angry");
    }
}

void Visitor::ReturnToStandPosition() {
    SetWalkingConstraint();
    Tween::DelayedCall(kStandUpWalkDelay, *this, [this] { startMoving = true; });
}

void Visitor::SetWalkingConstraint() {
    // Rotation about Y stays free, so the body can turn but not tip over.
    if (rb)
        rb->setConstraints(RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationZ);
}

void Visitor::CoolDown() {
    ShowRedFade(false);
    StopCoroutine(punchCor);
    punchCor = {};
    if (animator) animator->SetLayerWeight(BodyParameter::PunchingLayer, 0.0f);
    // Only a furious visitor loses the 2 points; a lower count stays as it is.
    if (IsFurious()) {
        angryCount -= kCalmingDrop;
        Log::Info("AngryCount {}", angryCount);
    }
    if (expressionManager) expressionManager->PlayExpression("Neutral");
}

void Visitor::OnFall() {
    CoolDown();
}
