#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/FP_Input.h"
#include "game/player/Grabbable.h"

class Visitor;

// The player's hands: five times a second it looks at what the camera points at, highlights
// it and fits the action buttons to it; every frame it turns released buttons into actions;
// it holds at most one item; and it owns the hand rig the tools and props borrow.
class PlayerInteraction : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> playerCamera;
    engine::Ref<engine::Transform> grabPoint;
    float grabRange = 3.0f;
    float throwForce = 10.0f;
    engine::Ref<Grabbable> grabbedObject;
    engine::Ref<Grabbable> targetedObject;
    engine::Ref<Visitor> targetedVisitor;
    engine::Ref<FP_Input> playerInput;
    float grabAnimdur = 0.3f;
    engine::Ease grabAnimEase = engine::Ease::OutQuad;
    engine::Ref<engine::Text> debugText;
    int interactionLayers = ~0;

    // [SECTION] the hand rig
    engine::Ref<engine::Animator> RHandAnimator;
    engine::Ref<engine::Transform> RHidePos;
    engine::Ref<engine::Transform> RStartGrabPos;
    engine::Ref<engine::Transform> RGrabPos;
    engine::Ref<engine::Transform> RHandBone;
    engine::Ref<engine::Transform> RHandStampRot;
    engine::Ref<engine::Transform> RHandTaserRot;
    engine::Ref<engine::Transform> RPunchPos;
    engine::Ref<engine::Transform> RPunchIdlePos;
    engine::Ref<engine::Transform> RRigPunchIdlePos;
    engine::Ref<engine::Transform> RHandGrabIdlePos;
    engine::Ref<engine::Transform> RHandloadHammerPos;
    engine::Ref<engine::Transform> RHandhitHammerPos;
    engine::Ref<engine::Animator> LHandAnimator;
    engine::Ref<engine::Transform> LHidePos;
    engine::Ref<engine::Transform> LHandBone;
    engine::Ref<engine::Transform> LGrabPos;
    engine::Ref<engine::Transform> LPunchPos;
    engine::Ref<engine::Transform> LPunchIdlePos;

    // [SECTION] badges, the unlock fill, the sale
    engine::Ref<engine::GameObject> UseAdIcon;
    engine::Ref<engine::GameObject> GrabAdIcon;
    engine::Ref<engine::GameObject> AdFillerObj;
    engine::Ref<engine::Image> AdFiller;
    engine::Ref<engine::GameObject> priceBg;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::ParticleSystem> cashParticle;
    engine::Ref<engine::Transform> sellPos;

    // [SECTION] gates and state
    bool canGrab = true;
    bool canWear = true;
    bool canPress = true;
    bool canSell = true;
    bool canSuperPunch = true;
    float raycastInterval = 0.2f;
    float nextRaycastTime = 0.0f;
    bool IsSuperPunch = false;
    bool punchMode = false;
    engine::Tween adFillTween;
    engine::Ref<Grabbable> rewardedGrabable;

    void Awake() override;
    void Start() override;
    void Update() override;

    void HideRHand();
    void HideLHand();
    void ClearPreviousOutlines();
    void KillFillTween();
    // Runs the aim check now, whatever the interval.
    void AimCheck();

    // [SECTION] hand actions
    void TryGrab();
    void TryGrab(Grabbable& obj);
    void GrabWithRewardedAd();
    void DropObject();
    void ThrowObject();

private:
    // [SECTION] per-frame dispatch, one step per action button
    void DispatchPress();
    void DispatchGrab();
    void DispatchUse();
    void DispatchThrow();

    // [SECTION] aim check
    void FitButtonsToHand();
    bool TargetGrabbable(Grabbable& found);
    void StartUnlockFill();
    void NothingInSight();
    void WriteDebug(const std::string& message);

    // The timeline every grab shares: reach out, the item flies in, the hand closes on it.
    void GrabSequence(Grabbable& item);
    void TutorialHookOnGrab(Grabbable& item);
    void CloseGate(bool PlayerInteraction::*gate, float seconds);
    static void ShowButton(const engine::Ref<FP_Button>& button, bool shown);
    static void SetButtonInteractable(const engine::Ref<FP_Button>& button, bool state);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void PlaceAt(engine::Transform& rig, const engine::Ref<engine::Transform>& marker);
};
