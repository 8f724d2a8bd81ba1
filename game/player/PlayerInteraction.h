#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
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
#include "game/player/ButtonTable.h"
#include "game/player/FP_Input.h"
#include "game/player/Grabbable.h"
#include "game/player/HeldItem.h"
#include "game/player/InSight.h"
#include "game/player/PlayerHands.h"

class DummyWearable;
class NakedAccessory;
class Outfit;
class PunchCollider;
class ShopButton;
class Shopkeeper;
class Visitor;
class Wearable;
class WearableOutline;

// The player's hands: five times a second it looks at what the camera points at, highlights
// it and fits the action buttons to it; every frame it turns released buttons into actions;
// it holds at most one item, and moves the hands that the tools and props borrow by pose name.
class PlayerInteraction : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> playerCamera;
    engine::Ref<engine::Transform> grabPoint;
    float grabRange = 3.0f;
    float throwForce = 10.0f;
    engine::Ref<Grabbable> grabbedObject;
    engine::Ref<Grabbable> targetedObject;
    engine::Ref<Visitor> targetedVisitor;
    // [SECTION] clothing targets: a worn item, a loose one, a bare slot and its outline preview
    engine::Ref<Wearable> targetedWearable;
    engine::Ref<DummyWearable> targetedDummy;
    engine::Ref<Outfit> targetedOutfit;
    engine::Ref<NakedAccessory> targetedAccessory;
    engine::Ref<WearableOutline> targetedOutline;
    engine::Ref<Shopkeeper> targetedShopkeeper;
    engine::Ref<ShopButton> targetedShopButton;
    engine::Ref<FP_Input> playerInput;
    float grabAnimdur = 0.3f;
    engine::Ease grabAnimEase = engine::Ease::OutQuad;
    engine::Ref<engine::Text> debugText;
    int interactionLayers = ~0;

    // The hand rig: poses and gestures by name (PlayerHandsBuilder makes it).
    engine::Ref<PlayerHands> hands;

    // [SECTION] badges, the unlock fill, the sale
    engine::Ref<engine::GameObject> UseAdIcon;
    engine::Ref<engine::GameObject> GrabAdIcon;
    engine::Ref<engine::GameObject> AdFillerObj;
    engine::Ref<engine::Image> AdFiller;
    engine::Ref<engine::GameObject> priceBg;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::ParticleSystem> cashParticle;
    engine::Ref<engine::Transform> sellPos;
    engine::Ref<engine::AudioClip> sellSound;  // with the cash burst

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

    // [SECTION] the fists (PlayerInteractionPunch.cpp)
    bool RPunch = true;
    bool punching = false;
    int punchLayerMask = ~0;
    engine::Vector3 punchHitOffset;
    float punchForce = 10.0f;
    engine::Ref<PunchCollider> RPunchCollider;
    engine::Ref<PunchCollider> LPunchCollider;
    engine::Ref<engine::GameObject> RPowerParticle;
    engine::Ref<engine::GameObject> LPowerParticle;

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
    // Puts the clothing in hand on the targeted bare slot.
    void Wear(DummyWearable& dummyWearable);
    // The held item leaves the hand by itself (planted on a visitor, put into a mouth): the
    // hand empties and hides, and the item is not dropped.
    void LetGo(const Grabbable& item);
    // For an item that decides by itself when it can be used.
    void SetUseButton(bool interactable);

    // One punch with the next fist; ignored while one is under way.
    void Punching();
    // Armed, both fists glow and the super-punch button goes; disarmed, it comes back.
    void SuperPunch(bool enable);

private:
    // What a grab takes: a prop, a loose clothing item, or a worn one it pulls off.
    enum class GrabKind { Prop, Loose, Worn };

    // [SECTION] per-frame dispatch, one step per action button
    void DispatchPress();
    void DispatchGrab();
    void DispatchUse();
    void DispatchThrow();
    void DispatchPunch();
    void DispatchSuperPunch();
    void PunchStance();
    void Thrust(engine::HandSide side);
    engine::Vector3 FistDestination(engine::Vector3 origin, engine::Vector3 target) const;
    void SetFistLive(engine::HandSide side, bool live);
    void DispatchSell();  // PlayerInteractionShop.cpp

    // [SECTION] aim check
    InSight Look(const HeldItem& held) const;
    // What is in hand, worked out again only when the held item changed.
    const HeldItem& Held();
    ButtonCase CaseOf(const InSight& sight, const HeldItem& held) const;
    void ApplyLayout(const ButtonLayout& layout, const InSight& sight, const HeldItem& held);
    static void ApplyButton(const engine::Ref<FP_Button>& button, ButtonState state);
    static void ApplyBadge(const engine::Ref<engine::GameObject>& badge, BadgeShown state,
                           bool rewarded);
    void Retarget(ButtonCase situation, const InSight& sight, const HeldItem& held);
    // [SECTION] the shop corner (PlayerInteractionShop.cpp)
    static void LookForShop(engine::GameObject& hit, InSight& sight);
    // A shop button, or the shopkeeper while clothing is in hand, becomes the target; false for
    // anything else.
    bool RetargetShop(ButtonCase situation, const InSight& sight);
    void ClearShopTargets();
    // The sale: the money at once; the item flies to the shopkeeper, shrinks and goes.
    void SellHeld(Grabbable& item);
    void TargetProp(Grabbable& found);
    void StartUnlockFill();
    void LookAwayForTheAd();
    void NothingInSight();
    void WriteDebug(const std::string& message);
    HeldItem held_;

    // The timeline every grab shares: reach out, the item flies in, the hand closes on it.
    void GrabSequence(Grabbable& item, GrabKind kind);
    // The moment of a throw when the item leaves the hand.
    void Release();
    engine::Vector3 ThrowDirection(engine::Vector3 from) const;
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    // [SECTION] clothes (PlayerInteractionClothes.cpp)
    void DispatchWear();
    // A hit on a visitor at the counter: what comes off there, or the bare slot the clothing in
    // hand fits.
    void LookAtBody(engine::Vector3 forward, const HeldItem& held, InSight& sight) const;
    void TargetClothing(const InSight& sight);
    void TargetBareSlot(const InSight& sight, const DummyWearable& item);
    bool TargetedSlotFits(const DummyWearable& item) const;
    // The preview shell fades out and goes.
    void LetGoOfPreview();
    // The end of a grab: the target is let go; a hat pulled off moves the tutorial on.
    void GrabTaken(GrabKind kind);
};
