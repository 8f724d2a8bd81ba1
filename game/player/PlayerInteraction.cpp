#include "game/player/PlayerInteraction.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/IUsable.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "services/ads/AdsManager.h"

using engine::Ease;
using engine::Ref;
using engine::Tween;

namespace {

constexpr float kGateSeconds = 0.2f;
constexpr float kReachSeconds = 0.2f;
constexpr float kHoldPoseSeconds = 0.2f;
constexpr float kBonePoseSeconds = 0.1f;
constexpr float kThrowRelease = 0.3f;
constexpr float kThrowRecover = 0.55f;
constexpr float kUnlockFillSeconds = 2.0f;

// A timed call on game time that does nothing once `owner` is gone.
template <class T, class Fn>
void After(float seconds, const Ref<T>& owner, Fn fn) {
    Tween::DelayedCall(
        seconds,
        [owner, fn] {
            if (owner) fn(*owner);
        },
        false);
}

IUsable* AsUsable(const Ref<Grabbable>& item) {
    return item ? dynamic_cast<IUsable*>(item.get()) : nullptr;
}

}  // namespace

// [SECTION] lifecycle

void PlayerInteraction::Awake() {
    if (!playerInput) playerInput = GetComponent<FP_Input>();
}

void PlayerInteraction::Start() {
    HideRHand();
    HideLHand();
}

void PlayerInteraction::Update() {
    if (engine::Time::time() >= nextRaycastTime) {
        AimCheck();
        nextRaycastTime = engine::Time::time() + raycastInterval;
    }
    if (!playerInput) return;
    DispatchPress();
    DispatchGrab();
    DispatchUse();
    DispatchThrow();
}

// [SECTION] helpers

void PlayerInteraction::ShowButton(const Ref<FP_Button>& button, bool shown) {
    if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

void PlayerInteraction::SetButtonInteractable(const Ref<FP_Button>& button, bool state) {
    if (button) button->SetInteractable(state);
}

void PlayerInteraction::SetShown(const Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void PlayerInteraction::PlaceAt(engine::Transform& rig, const Ref<engine::Transform>& marker) {
    if (!marker) return;
    rig.setLocalPosition(marker->localPosition());
    rig.setLocalRotation(marker->localRotation());
}

void PlayerInteraction::CloseGate(bool PlayerInteraction::*gate, float seconds) {
    this->*gate = false;
    After(seconds, Ref<PlayerInteraction>(this),
          [gate](PlayerInteraction& self) { self.*gate = true; });
}

void PlayerInteraction::HideRHand() {
    if (RHandAnimator) PlaceAt(RHandAnimator->transform(), RHidePos);
}

void PlayerInteraction::HideLHand() {
    if (LHandAnimator) PlaceAt(LHandAnimator->transform(), LHidePos);
}

void PlayerInteraction::WriteDebug(const std::string& message) {
    if (debugText) debugText->text = message;
    if (!message.empty()) engine::Log::Info("{}", message);
}

// [SECTION] per-frame dispatch

void PlayerInteraction::DispatchPress() {
    if (!playerInput->Press() || !canPress) return;
    CloseGate(&PlayerInteraction::canPress, kGateSeconds);
}

void PlayerInteraction::DispatchGrab() {
    if (!playerInput->Grab() || !canGrab) return;
    CloseGate(&PlayerInteraction::canGrab, kGateSeconds);
    engine::Log::Info("Grab Pressed");
    if (!grabbedObject) {
        if (targetedObject && targetedObject->IsRewardedProp()) {
            rewardedGrabable = targetedObject;
            GrabWithRewardedAd();
        } else {
            TryGrab();
        }
        SoundManager::PlayButtonClick();
    }
}

void PlayerInteraction::DispatchUse() {
    if (!playerInput->Use()) return;
    IUsable* usable = AsUsable(grabbedObject);
    if (usable == nullptr) return;
    punchMode = false;
    engine::Log::Info("Use Pressed");
    if (usable->IsRewardedUsable()) {
        if (AdsManager::instance) {
            Ref<Grabbable> item = grabbedObject;
            Ref<PlayerInteraction> self(this);
            AdsManager::instance->ShowRewardedAd("Garb_items_use", [item, self] {
                IUsable* granted = AsUsable(item);
                if (granted == nullptr) return;
                granted->SetRewardedUsable(false);
                granted->Use();
                if (self) SetShown(self->UseAdIcon, false);
            });
        }
    } else {
        usable->Use();
    }
    SoundManager::PlayButtonClick();
}

void PlayerInteraction::DispatchThrow() {
    if (!playerInput->Throw() || !grabbedObject) return;
    punchMode = false;
    engine::Log::Info("Throw Pressed");
    ThrowObject();
    SoundManager::PlayButtonClick();
}

// [SECTION] aim check

void PlayerInteraction::FitButtonsToHand() {
    const Inputs& buttons = playerInput->mobileInputs;
    SetButtonInteractable(buttons.throwButton, static_cast<bool>(grabbedObject));
    IUsable* usable = AsUsable(grabbedObject);
    if (usable != nullptr && usable->IsUsableWithButton())
        SetButtonInteractable(buttons.useButton, true);
    if (!grabbedObject) {
        SetButtonInteractable(buttons.useButton, false);
        SetButtonInteractable(buttons.wearButton, false);
        SetButtonInteractable(buttons.sellButton, false);
        SetShown(UseAdIcon, false);
        SetShown(priceBg, false);
        ShowButton(buttons.wearButton, false);
        ShowButton(buttons.useButton, true);
        ShowButton(buttons.sellButton, false);
    } else {
        if (usable != nullptr && usable->IsRewardedUsable()) SetShown(UseAdIcon, true);
        SetShown(priceBg, false);
    }
    // Wear readiness: no bare slot can be targeted yet, so the wear button stays off.
    SetButtonInteractable(buttons.wearButton, false);
    ShowButton(buttons.wearButton, false);
    ShowButton(buttons.pressButton, false);
    ShowButton(buttons.grabButton, true);
}

void PlayerInteraction::AimCheck() {
    if (playerInput) FitButtonsToHand();
    if (!playerCamera) return;

    engine::Vector3 forward = playerCamera->forward();
    forward = forward.magnitude() > 1e-5f ? forward.normalized() : engine::Vector3::zero();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(playerCamera->position(), forward, hit, grabRange,
                                  interactionLayers) ||
        hit.collider == nullptr) {
        NothingInSight();
        return;
    }
    engine::GameObject& object = hit.collider->gameObject();
    Grabbable* grabbable = object.GetComponent<Grabbable>();
    Visitor* visitor = object.GetComponentInParent<Visitor>();

    if (playerInput) {
        const Inputs& buttons = playerInput->mobileInputs;
        ShowButton(buttons.sellButton, false);
        if (!buttons.wearButton || !buttons.wearButton->gameObject().activeSelf())
            ShowButton(buttons.useButton, true);
    }
    if (visitor != nullptr && targetedVisitor.get() != visitor) targetedVisitor = visitor;

    if (AsUsable(grabbedObject) != nullptr) {
        if (playerInput) {
            ShowButton(playerInput->mobileInputs.useButton, true);
            ShowButton(playerInput->mobileInputs.wearButton, false);
        }
        return;
    }
    if (!grabbedObject && grabbable != nullptr) {
        TargetGrabbable(*grabbable);
        return;
    }
    KillFillTween();
    NothingInSight();
}

bool PlayerInteraction::TargetGrabbable(Grabbable& found) {
    if (targetedObject.get() == &found) return false;
    ClearPreviousOutlines();
    targetedObject = &found;
    found.ShowOutline(true);
    if (playerInput) {
        const Inputs& buttons = playerInput->mobileInputs;
        SetButtonInteractable(buttons.grabButton, true);
        SetButtonInteractable(buttons.sellButton, false);
        ShowButton(buttons.sellButton, false);
        ShowButton(buttons.useButton, true);
        ShowButton(buttons.wearButton, false);
    }
    SetShown(priceBg, false);
    bool rewarded = found.IsRewardedProp();
    SetShown(GrabAdIcon, rewarded);
    if (rewarded && !GameManager::isTutorial()) StartUnlockFill();
    WriteDebug("Hand Empty, Grabbable");
    return true;
}

// Looking at a locked prop for a while offers it through an advertisement, no press needed.
void PlayerInteraction::StartUnlockFill() {
    adFillTween.Kill();
    SetShown(AdFillerObj, true);
    if (AdFiller) AdFiller->setFillAmount(0.0f);
    Ref<engine::Image> filler = AdFiller;
    Ref<PlayerInteraction> self(this);
    adFillTween = Tween::Float(0.0f, 1.0f, kUnlockFillSeconds, [filler](float amount) {
                      if (filler) filler->setFillAmount(amount);
                  }).OnComplete([self] {
        if (!self || !self->targetedObject || !self->targetedObject->IsRewardedProp()) return;
        self->rewardedGrabable = self->targetedObject;
        self->GrabWithRewardedAd();
    });
}

void PlayerInteraction::NothingInSight() {
    if (debugText) debugText->text = "";
    ClearPreviousOutlines();
    if (playerInput) SetButtonInteractable(playerInput->mobileInputs.grabButton, false);
}

void PlayerInteraction::ClearPreviousOutlines() {
    if (targetedObject) targetedObject->ShowOutline(false);
    targetedObject.Reset();
    targetedVisitor.Reset();
}

void PlayerInteraction::KillFillTween() {
    if (AdFiller) AdFiller->setFillAmount(0.0f);
    SetShown(AdFillerObj, false);
    adFillTween.Kill();
}

// [SECTION] grab, drop, throw

void PlayerInteraction::TryGrab() {
    if (!targetedObject) return;
    if (grabbedObject) DropObject();
    engine::Log::Info("TargetedObj");
    GrabSequence(*targetedObject);
}

void PlayerInteraction::TryGrab(Grabbable& obj) {
    if (grabbedObject) DropObject();
    targetedObject = &obj;
    obj.gameObject().SetActive(true);
    engine::Log::Info("TargetedObj");
    GrabSequence(obj);
}

void PlayerInteraction::GrabWithRewardedAd() {
    KillFillTween();
    if (!AdsManager::instance || !rewardedGrabable) return;
    Ref<PlayerInteraction> self(this);
    Ref<Grabbable> prop = rewardedGrabable;
    AdsManager::instance->ShowRewardedAd("Rewarded_itemsenv", [self, prop] {
        if (self && prop) self->TryGrab(*prop);
    });
}

void PlayerInteraction::GrabSequence(Grabbable& item) {
    HideLHand();
    if (RHandAnimator) {
        RHandAnimator->SetBool("Punch", false);
        RHandAnimator->setEnabled(true);
    }
    punchMode = false;
    Ref<Grabbable> held(item);
    grabbedObject = held;  // the hand holds it at once, while it still flies into place
    if (RHandAnimator && RStartGrabPos)
        Tween::LocalMove(RHandAnimator->transform(), RStartGrabPos->localPosition(), kReachSeconds)
            .SetEase(Ease::OutBack);

    Ref<PlayerInteraction> self(this);
    After(kReachSeconds, self, [held](PlayerInteraction& hands) {
        if (!held || !hands.grabPoint) return;
        held->Grab(*hands.grabPoint, hands.grabAnimdur, hands.grabAnimEase);
        hands.TutorialHookOnGrab(*held);
    });
    After(kReachSeconds + grabAnimdur / 1.5f, self, [](PlayerInteraction& hands) {
        if (!hands.RHandAnimator) return;
        hands.RHandAnimator->SetBool("Grab", true);
        if (hands.RGrabPos)
            Tween::LocalMove(hands.RHandAnimator->transform(), hands.RGrabPos->localPosition(),
                             kHoldPoseSeconds)
                .SetEase(Ease::OutBack);
        if (hands.RHandBone && hands.RHandGrabIdlePos) {
            Tween::LocalMove(*hands.RHandBone, hands.RHandGrabIdlePos->localPosition(),
                             kBonePoseSeconds);
            Tween::LocalRotate(*hands.RHandBone, hands.RHandGrabIdlePos->localRotation(),
                               kBonePoseSeconds);
        }
    });
    After(2 * kReachSeconds + grabAnimdur, self,
          [](PlayerInteraction& hands) { hands.targetedObject.Reset(); });
}

void PlayerInteraction::TutorialHookOnGrab(Grabbable& item) {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !GameManager::isTutorial()) return;
    int step = game->tutorialIndex;
    if ((step == 4 || step == 6 || step == 8) && dynamic_cast<Stamp*>(&item) != nullptr)
        game->NextTutorial();
}

void PlayerInteraction::DropObject() {
    if (grabbedObject) grabbedObject->Drop();
    grabbedObject.Reset();
    if (RHandAnimator) {
        RHandAnimator->SetBool("Grab", false);
        RHandAnimator->SetBool("Punch", false);
        if (RHidePos) RHandAnimator->transform().setLocalPosition(RHidePos->localPosition());
    }
}

void PlayerInteraction::ThrowObject() {
    if (RHandAnimator) {
        RHandAnimator->SetBool("Punch", false);
        RHandAnimator->SetTrigger("Throw");
    }
    SoundManager::PlayThrow();
    HideLHand();
    Ref<PlayerInteraction> self(this);
    After(kThrowRelease, self, [](PlayerInteraction& hands) {
        Ref<Grabbable> item = hands.grabbedObject;
        if (item) {
            item->Drop();
            GameManager* game = GameManager::instance.get();
            if (game != nullptr && GameManager::isTutorial() && game->tutorialIndex == 7)
                game->NextTutorial();
            if (item && item->rb && hands.playerCamera) {
                item->rb->setIsKinematic(false);
                item->rb->AddForce(
                    hands.playerCamera->forward() * hands.throwForce * item->rb->mass(),
                    engine::ForceMode::Impulse);
            }
        }
        hands.grabbedObject.Reset();
        hands.ClearPreviousOutlines();
        After(kThrowRecover, Ref<PlayerInteraction>(&hands), [](PlayerInteraction& later) {
            if (!later.RHandAnimator) return;
            if (later.RHidePos)
                later.RHandAnimator->transform().setLocalPosition(later.RHidePos->localPosition());
            later.RHandAnimator->SetBool("Grab", false);
            later.RHandAnimator->ResetTrigger("Throw");
        });
    });
}
