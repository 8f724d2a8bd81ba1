/*
 * Measures a visitor's drunkenness with a tool that moves from the player's hand to the visitor's
 * mouth. While it is held, Update casts a ray at intervals and Aim remembers the inspected visitor
 * in sight. Use then hands over to Activate, which parents the tool to the mouth, sets the needle
 * and empties the hand. Grabbing or dropping it ends the measurement through DeActivate. The
 * visitor aimed at and the one being measured are kept apart, in visitor and inMouthVisitor.
 */
#include "game/tools/BreathAnalyzer.h"

#include <algorithm>

#include "engine/anim/AnimatorParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wired.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerHands.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::Ease;
using engine::HandSide;
using engine::Tween;

namespace {

PlayerInteraction* Player() {
    GameManager* game = GameManager::instance.get();
    return game != nullptr ? game->playerInteraction.get() : nullptr;
}

bool BeingInspected(const Visitor* visitor) {
    return visitor != nullptr && visitor->gameObject().activeInHierarchy() &&
           visitor->visitorState == VisitorState::Checking;
}

}  // namespace

void BreathAnalyzer::Awake() {
    Grabbable::Awake();
    // The result is not used: with a needle part missing the tool still works, and the needle code
    // tests its references itself.
    engine::Wired(*this,
                  {{"needle", needle}, {"needleLow", needleLow}, {"needleHigh", needleHigh}});
}

void BreathAnalyzer::Update() {
    if (!grabbed || engine::Time::time() < nextRaycastTime) return;
    Aim();
    nextRaycastTime = engine::Time::time() + raycastInterval;
}

// [SECTION] aiming

void BreathAnalyzer::Aim() {
    Visitor* seen = VisitorInSight();
    if (seen != nullptr && BeingInspected(seen)) {
        // When the aim passes straight from one visitor to another, the first would otherwise be
        // left with an open mouth.
        if (visitor && visitor.get() != seen) visitor->MouthClose();
        visitor = seen;
        seen->MouthOpen();
        SetUseButton(true);
        return;
    }
    // Out of sight, or no longer being inspected (decided, walking off): the offer ends.
    if (visitor) Forget();
}

Visitor* BreathAnalyzer::VisitorInSight() const {
    PlayerInteraction* player = Player();
    if (player == nullptr || !player->playerCamera) return nullptr;
    const engine::Transform& eye = *player->playerCamera;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye.position(), eye.forward(), hit, range, layerMask) ||
        hit.collider == nullptr)
        return nullptr;
    // The collider hit may sit on a child of the visitor, so the search goes up the hierarchy.
    // Whatever the ray meets first decides: an object in front hides the visitor.
    return hit.collider->gameObject().GetComponentInParent<Visitor>();
}

void BreathAnalyzer::Forget() {
    SetUseButton(false);
    // The mouth stays open while the analyzer is in it.
    if (visitor && visitor.get() != inMouthVisitor.get()) visitor->MouthClose();
    visitor.Reset();
}

void BreathAnalyzer::SetUseButton(bool interactable) const {
    PlayerInteraction* player = Player();
    if (player == nullptr || !player->playerInput) return;
    if (const engine::Ref<FP_Button>& use = player->playerInput->mobileInputs.useButton)
        use->SetInteractable(interactable);
}

// [SECTION] into the mouth and out

void BreathAnalyzer::Use() {
    if (!BeingInspected(visitor.get())) return;
    Activate();
    GameManager::RaiseTutorialCue(TutorialCue::UsedTool);
}

void BreathAnalyzer::Activate() {
    // The remembered visitor may have been decided since the last look.
    if (!BeingInspected(visitor.get()) || !visitor->mouthContainer) return;
    inMouthVisitor = visitor;
    transform().SetParent(visitor->mouthContainer.get(), true);
    if (coll) coll->setEnabled(true);
    if (doScale) Tween::Scale(transform(), 1.0f, kUnscaleSeconds).SetEase(Ease::InSine);
    // Stops the aiming in Update, so the remembered visitor is not forgotten while the tool is in
    // the mouth.
    grabbed = false;
    Tween::LocalMove(transform(), mouthLocalPos, kInsertSeconds).SetEase(Ease::InSine);
    Tween::LocalRotate(transform(), mouthLocalRot, kInsertSeconds).SetEase(Ease::InSine);
    // A drunkVal of 1.4 reads as 1.0 and puts the needle at needleHigh; the log line keeps the raw
    // value beside it.
    float reading = std::clamp(visitor->drunkVal, 0.0f, 1.0f);
    if (needle) Tween::LocalMove(*needle, NeedleAt(reading), kInsertSeconds);
    engine::Log::Info("Breath analyzer in the mouth of {}: needle at {:.2f} (drunkVal {:.2f})",
                      visitor->gameObject().name, reading, visitor->drunkVal);
    SoundManager::PlaySfx(measureSound.get());
    LeaveHand();
    if (coll) coll->setIsTrigger(true);  // it must not push the visitor
}

// Blends linearly between the two markers: 0.25 lies a quarter of the way from low to high. The
// result is moved to as a local position, so the markers must share the needle's parent space.
// Without both markers it is the local origin.
engine::Vector3 BreathAnalyzer::NeedleAt(float drunkVal) const {
    if (!needleLow || !needleHigh) return {};
    float t = std::clamp(drunkVal, 0.0f, 1.0f);
    engine::Vector3 low = needleLow->localPosition();
    return low + (needleHigh->localPosition() - low) * t;
}

void BreathAnalyzer::LeaveHand() {
    SetUseButton(false);
    PlayerInteraction* player = Player();
    // Only a hand that holds this very tool is emptied; another object in it stays.
    if (player == nullptr || player->grabbedObject.get() != this) return;
    player->grabbedObject.Reset();
    player->ClearPreviousOutlines();
    if (PlayerHands* hands = player->hands.get()) {
        hands->Hide(HandSide::Right);
        hands->SetGrip(false);
        hands->CancelGesture(engine::HandParameter::Throw);
    }
}

void BreathAnalyzer::DeActivate() {
    // Grab and Drop call this every time, also when the tool was not in a mouth, and then nothing
    // changes.
    if (!inMouthVisitor) return;
    if (coll) coll->setIsTrigger(false);
    inMouthVisitor->MouthClose();
    if (inMouthVisitor->mouthWearIndicator) inMouthVisitor->mouthWearIndicator->SetActive(false);
    inMouthVisitor.Reset();
}

void BreathAnalyzer::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    DeActivate();
}

void BreathAnalyzer::Drop() {
    // Comes before Forget, which spares the mouth of inMouthVisitor; with that reset, Forget
    // closes the remembered visitor's mouth too.
    DeActivate();
    if (visitor) Forget();
    Grabbable::Drop();
}
