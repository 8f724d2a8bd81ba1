/*
 * Turns what the camera looks at and what the player presses into grabs, uses and throws. Update
 * runs the aim check at intervals and then the button dispatchers, so a press acts on the targets
 * of the latest check. The check collects what is in sight, reduces it to a ButtonCase, fits the
 * buttons to that and then moves targets and outlines. Grabs and throws are timed sequences that
 * change grabbedObject, which the dispatchers and the next check read. A locked prop takes the
 * same grab path once a rewarded ad has been granted.
 */
#include "game/player/PlayerInteraction.h"

#include "engine/anim/AnimatorParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wired.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Sequence.h"
#include "game/Gate.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/NakedAccessory.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableOutline.h"
#include "game/player/IUsable.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/shop/ShopButton.h"
#include "game/shop/Shopkeeper.h"
#include "game/visitors/Visitor.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"

using engine::Ease;
using engine::HandParameter;
using engine::HandSide;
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
constexpr float kThrowReach = 8.0f;

}  // namespace

// [SECTION] lifecycle

void PlayerInteraction::Awake() {
    if (!playerInput) playerInput = GetComponent<FP_Input>();
    bool wired = engine::Wired(*this, {{"playerInput", playerInput},
                                       {"playerCamera", playerCamera},
                                       {"grabPoint", grabPoint},
                                       {"hands", hands}});
    // The dispatchers use these references without checks of their own, so Update must not run
    // when one is missing.
    if (!wired) setEnabled(false);
}

void PlayerInteraction::Start() {
    HideRHand();
    HideLHand();
}

void PlayerInteraction::Update() {
    if (engine::Time::time() >= nextRaycastTime) {
        if (AdsManager::IsFullscreenAdShowing()) {
            LookAwayForTheAd();
        } else {
            AimCheck();
        }
        // Counted from now and not from the time it was due, so a slow frame causes no burst of
        // checks: with an interval of 0.1, a check at 1.03 puts the next at 1.13.
        nextRaycastTime = engine::Time::time() + raycastInterval;
    }
    DispatchPress();
    DispatchGrab();
    DispatchUse();
    DispatchThrow();
    DispatchWear();
    DispatchPunch();
    DispatchSuperPunch();
    DispatchSell();
}

// [SECTION] helpers

void PlayerInteraction::SetShown(const Ref<engine::GameObject>& object, bool shown) {
    // Acting only on a change lets the aim check call this again and again without switching the
    // object each time.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void PlayerInteraction::HideRHand() {
    hands->Hide(HandSide::Right);
}

void PlayerInteraction::HideLHand() {
    hands->Hide(HandSide::Left);
}

void PlayerInteraction::WriteDebug(const std::string& message) {
    if (debugText) debugText->text = message;
    // An empty message clears the text on screen without leaving a line in the log.
    if (!message.empty()) engine::Log::Info("{}", message);
}

// [SECTION] per-frame dispatch

void PlayerInteraction::DispatchPress() {
    if (!playerInput->Press() || !canPress) return;
    // The gate closes before the target is looked at, so a press on nothing uses it up as well.
    CloseGate(canPress, kGateSeconds, *this);
    if (!targetedShopButton) return;
    targetedShopButton->PressButton();
    SoundManager::PlayButtonClick();
}

void PlayerInteraction::DispatchGrab() {
    if (!playerInput->Grab() || !canGrab) return;
    CloseGate(canGrab, kGateSeconds, *this);
    engine::Log::Info("Grab Pressed");
    // With an item in hand the press grabs nothing, but it still ends an armed super punch below.
    if (!grabbedObject) {
        if (targetedObject && targetedObject->IsRewardedProp()) {
            // Kept apart from targetedObject, which the aim check clears while the ad is on
            // screen.
            rewardedGrabable = targetedObject;
            GrabWithRewardedAd();
        } else {
            TryGrab();
        }
        SoundManager::PlayButtonClick();
    }
    if (IsSuperPunch) SuperPunch(false);
}

void PlayerInteraction::DispatchUse() {
    if (!playerInput->Use()) return;
    const HeldItem& held = Held();
    IUsable* usable = held.Usable();
    if (usable == nullptr) return;
    punchMode = false;
    engine::Log::Info("Use Pressed");
    if (usable->IsRewardedUsable()) {
        if (AdsManager::instance) {
            Ref<PlayerInteraction> self(this);
            // The capture copies the HeldItem, not the cache the reference leads to, so the reward
            // goes to the item that was in hand at the press, even if the hand has changed since.
            // Its usable is asked for again because it may be gone by the time the ad ends.
            AdsManager::instance->ShowRewardedAd(Placement::ItemUse, [held, self] {
                IUsable* granted = held.Usable();
                if (granted == nullptr) return;
                // Cleared before the use, so that the next press on this item goes straight to Use
                // without an ad.
                granted->SetRewardedUsable(false);
                granted->Use();
                if (self) SetShown(self->UseAdIcon, false);
            });
        }
    } else {
        usable->Use();
    }
    SoundManager::PlayButtonClick();
    if (IsSuperPunch) SuperPunch(false);
}

void PlayerInteraction::DispatchThrow() {
    if (!playerInput->Throw() || !grabbedObject) return;
    punchMode = false;
    engine::Log::Info("Throw Pressed");
    ThrowObject();
    SoundManager::PlayButtonClick();
}

// [SECTION] aim check

// Nothing is in sight behind a full-screen ad: a locked prop's fill would otherwise ask for a
// second ad while this one shows. The target goes too, so the fill starts over afterwards.
void PlayerInteraction::LookAwayForTheAd() {
    KillFillTween();
    NothingInSight();
}

// One check: look, fit the buttons to the case, then change the targets.
void PlayerInteraction::AimCheck() {
    const HeldItem& held = Held();
    InSight sight = Look(held);
    // SameProp and NewProp are judged against the target of the previous check, so the case has to
    // be settled before Retarget changes it. A prop that comes into view is NewProp in this check
    // and SameProp in the next.
    ButtonCase situation = CaseOf(sight, held);
    ApplyLayout(ButtonRowFor(situation).layout, sight, held);
    Retarget(situation, sight, held);
}

InSight PlayerInteraction::Look(const HeldItem& held) const {
    InSight sight;
    engine::Vector3 forward = playerCamera->forward();
    // A view vector of almost no length becomes zero instead of being divided by its length.
    forward = forward.magnitude() > 1e-5f ? forward.normalized() : engine::Vector3::zero();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(playerCamera->position(), forward, hit, grabRange,
                                  interactionLayers) ||
        hit.collider == nullptr)
        return sight;
    engine::GameObject& object = hit.collider->gameObject();
    sight.hit = true;
    auto* grabbable = object.GetComponent<Grabbable>();
    // Loose clothing is a Grabbable too, but it goes into `dummy` and leaves `grabbable` null, so
    // that CaseOf takes it for clothing and not for a prop. With no Grabbable on the object the
    // cast gives null and both stay empty.
    if (auto* loose = dynamic_cast<DummyWearable*>(grabbable)) {
        sight.dummy = loose;
    } else {
        sight.grabbable = grabbable;
    }
    // The ray can strike a collider on a part of the body, so the visitor is looked for up through
    // the parents.
    sight.visitor = object.GetComponentInParent<Visitor>();
    if (sight.visitor) LookAtBody(forward, held, sight);
    LookForShop(object, sight);
    return sight;
}

const HeldItem& PlayerInteraction::Held() {
    // The item is examined again only when grabbedObject has changed. The result refers to the
    // member, so a caller that needs it beyond the current call has to copy it, as DispatchUse
    // does for its ad.
    if (held_.item != grabbedObject) held_ = HeldItem::Of(grabbedObject.get());
    return held_;
}

ButtonCase PlayerInteraction::CaseOf(const InSight& sight, const HeldItem& held) const {
    ButtonCase situation;
    if (held) {
        // Clothing is tested first, so a wearable counts as Clothing even if it is usable too. A
        // usable item without a button of its own ends up as UsesItself.
        situation.hand = held.clothing           ? InHand::Clothing
                         : !held.usable          ? InHand::Plain
                         : held.usableWithButton ? InHand::Usable
                                                 : InHand::UsesItself;
    }
    // The order is the priority: an object that is both a shop button and a grabbable counts as
    // the shop button. A hit that fits no kind is Something, and without a hit the sight keeps its
    // default.
    if (sight.shopButton) {
        situation.sight = Sighted::ShopButton;
    } else if (sight.shopkeeper) {
        situation.sight = Sighted::Shopkeeper;
    } else if (sight.grabbable) {
        situation.sight = sight.grabbable == targetedObject ? Sighted::SameProp : Sighted::NewProp;
    } else if (sight.wearable || sight.dummy) {
        situation.sight = Sighted::Clothing;
    } else if (sight.bareSlot || sight.bareAccessory) {
        situation.sight = Sighted::BareSlot;
    } else if (sight.hit) {
        situation.sight = Sighted::Something;
    }
    return situation;
}

void PlayerInteraction::ApplyLayout(const ButtonLayout& layout, const InSight& sight,
                                    const HeldItem& held) {
    const Inputs& buttons = playerInput->mobileInputs;
    ApplyButton(buttons.useButton, layout.useButton);
    ApplyButton(buttons.grabButton, layout.grabButton);
    ApplyButton(buttons.throwButton, layout.throwButton);
    ApplyButton(buttons.punchButton, layout.punchButton);
    ApplyButton(buttons.wearButton, layout.wearButton);
    ApplyButton(buttons.sellButton, layout.sellButton);
    ApplyButton(buttons.pressButton, layout.pressButton);
    // An armed super punch keeps its button away until it is spent.
    if (!IsSuperPunch) ApplyButton(buttons.superPunchButton, layout.superPunchButton);
    ApplyBadge(UseAdIcon, layout.useAdIcon, held.RewardedUse());
    ApplyBadge(GrabAdIcon, layout.grabAdIcon, sight.grabbable && sight.grabbable->IsRewardedProp());
    // The price tag passes false, so it can appear through Show but not through WhenRewarded.
    ApplyBadge(priceBg, layout.priceTag, false);
}

void PlayerInteraction::ApplyButton(const Ref<FP_Button>& button, ButtonState state) {
    if (!button) return;
    // Active and shown are separate: a layout can grey out a button and leave it visible, and Keep
    // leaves that half as it was.
    if (state.active != ButtonActive::Keep)
        button->SetInteractable(state.active == ButtonActive::On);
    if (state.shown != ButtonShown::Keep)
        SetShown(&button->gameObject(), state.shown == ButtonShown::Show);
}

void PlayerInteraction::ApplyBadge(const Ref<engine::GameObject>& badge, BadgeShown state,
                                   bool rewarded) {
    if (state == BadgeShown::Keep) return;
    // WhenRewarded hides the badge when the item is not rewarded; it does not leave it as it was.
    SetShown(badge, state == BadgeShown::Show || (state == BadgeShown::WhenRewarded && rewarded));
}

// The targets follow the sight: a shop button (whatever is in hand) or the shopkeeper (with
// clothing in hand) is highlighted, a new prop or piece of clothing is highlighted, a bare slot
// that fits the clothing in hand shows the item's outline there, the same target stays,
// anything else drops them; a held usable item keeps every target as it is.
void PlayerInteraction::Retarget(ButtonCase situation, const InSight& sight, const HeldItem& held) {
    // The shop comes first, and true means that it has settled the targets for this check.
    if (RetargetShop(situation, sight)) return;
    bool usableInHand = situation.hand == InHand::Usable || situation.hand == InHand::UsesItself;
    if (situation.sight == Sighted::Nothing) {
        NothingInSight();
        return;
    }
    // Going through TargetProp again for the same prop would start its unlock fill from zero at
    // each check, and it would never complete.
    if (usableInHand || situation.sight == Sighted::SameProp) {
        // nothing changes
    } else if (situation.hand == InHand::Empty && situation.sight == Sighted::NewProp) {
        TargetProp(*sight.grabbable);
    } else if (situation.hand == InHand::Empty && situation.sight == Sighted::Clothing) {
        TargetClothing(sight);
    } else if (situation.hand == InHand::Clothing && situation.sight == Sighted::BareSlot) {
        TargetBareSlot(sight, *held.clothing);
    } else {
        KillFillTween();
        NothingInSight();
        return;
    }
    // Set after the branches above, because TargetProp clears targetedVisitor along with the other
    // old targets.
    if (sight.visitor && targetedVisitor != sight.visitor) targetedVisitor = sight.visitor;
}

void PlayerInteraction::TargetProp(Grabbable& found) {
    // Must come before the new target is stored, or it would switch off the new outline and drop
    // the target.
    ClearPreviousOutlines();
    targetedObject = &found;
    found.ShowOutline(true);
    // The tutorial has no timed offer, but pressing grab on a rewarded prop still leads to the ad.
    if (found.IsRewardedProp() && !GameManager::isTutorial()) StartUnlockFill();
    WriteDebug("Hand Empty, Grabbable");
}

// Looking at a locked prop for a while offers it through an advertisement, no press needed.
void PlayerInteraction::StartUnlockFill() {
    // An older fill still running would write to the same image as the new one.
    adFillTween.Kill();
    SetShown(AdFillerObj, true);
    if (AdFiller) AdFiller->setFillAmount(0.0f);
    Ref<engine::Image> filler = AdFiller;
    adFillTween = Tween::Float(0.0f, 1.0f, kUnlockFillSeconds,
                               [filler](float amount) {
                                   if (filler) filler->setFillAmount(amount);
                               })
                      .SetTarget(Ref<engine::Object>(this))
                      .OnComplete([this] {
                          // The target can have been dropped or replaced while the fill ran;
                          // without a rewarded prop in sight it ends with no offer.
                          if (!targetedObject || !targetedObject->IsRewardedProp()) return;
                          rewardedGrabable = targetedObject;
                          GrabWithRewardedAd();
                      });
}

void PlayerInteraction::NothingInSight() {
    if (debugText) debugText->text = "";
    ClearPreviousOutlines();
}

void PlayerInteraction::ClearPreviousOutlines() {
    ClearShopTargets();
    // Each outline goes off before its reference is reset, since afterwards there is nothing left
    // to reach the object by.
    if (targetedWearable) targetedWearable->ShowOutline(false);
    targetedWearable.Reset();
    if (targetedDummy) targetedDummy->ShowOutline(false);
    targetedDummy.Reset();
    if (targetedObject) targetedObject->ShowOutline(false);
    targetedObject.Reset();
    LetGoOfPreview();
    targetedOutfit.Reset();
    targetedVisitor.Reset();
    targetedAccessory.Reset();
}

void PlayerInteraction::KillFillTween() {
    if (AdFiller) AdFiller->setFillAmount(0.0f);
    SetShown(AdFillerObj, false);
    adFillTween.Kill();
}

// [SECTION] grab, drop, throw

void PlayerInteraction::TryGrab() {
    // Worn clothing goes before loose clothing, and both before a prop. With no target at all
    // nothing happens.
    if (targetedWearable) {
        engine::Log::Info("Wearable");
        GrabSequence(*targetedWearable, GrabKind::Worn);
    } else if (targetedDummy) {
        engine::Log::Info("Dummy");
        GrabSequence(*targetedDummy, GrabKind::Loose);
    } else if (targetedObject) {
        if (grabbedObject) DropObject();
        engine::Log::Info("TargetedObj");
        GrabSequence(*targetedObject, GrabKind::Prop);
    }
}

void PlayerInteraction::TryGrab(Grabbable& obj) {
    if (grabbedObject) DropObject();
    // Set again here because the targets were cleared during the ad; the prop is also switched on
    // in case it was inactive.
    targetedObject = &obj;
    obj.gameObject().SetActive(true);
    engine::Log::Info("TargetedObj");
    GrabSequence(obj, GrabKind::Prop);
}

void PlayerInteraction::GrabWithRewardedAd() {
    // Stopped even if no ad can be shown, so that the fill cannot complete and ask a second time.
    KillFillTween();
    if (!AdsManager::instance || !rewardedGrabable) return;
    Ref<PlayerInteraction> self(this);
    Ref<Grabbable> prop = rewardedGrabable;
    AdsManager::instance->ShowRewardedAd(Placement::RewardedItem, [self, prop] {
        // Either can be destroyed while the ad plays, so both are held as references and tested
        // before use.
        if (!self || !prop) return;
        if (RewardedPropsHandler::instance)
            RewardedPropsHandler::instance->RemoveProp(prop->gameObject());
        self->TryGrab(*prop);
    });
}

// One timeline in time order: the hand reaches out, the item starts into it, the hand closes
// on it and takes its holding pose, and the target is let go. A worn item pulled off puts its
// loose copy into the hand.
void PlayerInteraction::GrabSequence(Grabbable& item, GrabKind kind) {
    HideLHand();
    hands->SetFist(HandSide::Right, false);
    // A swing may have left the animator off, and the grip set later in the sequence works through
    // it.
    hands->Relax(HandSide::Right);
    punchMode = false;
    Ref<Grabbable> held(item);
    // the hand holds it at once, while it still flies into place
    if (kind != GrabKind::Worn) grabbedObject = held;
    hands->MoveToPose("Reach", kReachSeconds, Ease::OutBack);

    // The hand closes two thirds into the item's flight. With grabAnimdur at 0.3 the item starts
    // at 0.2, the hand closes at 0.2 + 0.3 / 1.5 = 0.4, and GrabTaken runs at 2 * 0.2 + 0.3 = 0.7.
    // Each interval counts from the step before it, hence the subtractions.
    float closeAt = kReachSeconds + grabAnimdur / 1.5f;
    engine::Sequence::Create()
        .AppendInterval(kReachSeconds)
        .AppendCallback([this, held, kind] {
            if (!held) return;
            held->Grab(*grabPoint, grabAnimdur, grabAnimEase);
            // The loose copy is read after Grab has run, so until this moment a worn item leaves
            // grabbedObject unset. The cast relies on the kind: TryGrab passes Worn only with
            // targetedWearable.
            if (kind == GrabKind::Worn) grabbedObject = static_cast<Wearable&>(*held).dummyInstance;
        })
        .AppendInterval(closeAt - kReachSeconds)
        .AppendCallback([this] {
            hands->SetGrip(true);
            hands->MoveToPose("Hold", kHoldPoseSeconds, Ease::OutBack);
            // If Reach or Hold has moved the bone, the animator is off by now; Rest brings the
            // bone back and turns it on.
            hands->Rest(HandSide::Right, kBonePoseSeconds);
        })
        .AppendInterval(2 * kReachSeconds + grabAnimdur - closeAt)
        .AppendCallback([this, kind] { GrabTaken(kind); })
        .SetUpdate(false)
        .SetTarget(Ref<engine::Object>(this));
}

void PlayerInteraction::DropObject() {
    if (grabbedObject) grabbedObject->Drop();
    grabbedObject.Reset();
    hands->SetGrip(false);
    hands->SetFist(HandSide::Right, false);
    hands->Hide(HandSide::Right);
}

void PlayerInteraction::LetGo(const Grabbable& item) {
    // A call about an item that is no longer in hand must not empty the hand of another one.
    // Unlike DropObject, this does not call Drop on the item.
    if (grabbedObject.get() != &item) return;
    grabbedObject.Reset();
    ClearPreviousOutlines();
    hands->Hide(HandSide::Right);
    hands->SetGrip(false);
    hands->CancelGesture(HandParameter::Throw);
}

void PlayerInteraction::SetUseButton(bool interactable) {
    // The next aim check can overrule this, unless its layout keeps the use button as it is.
    if (const Ref<FP_Button>& use = playerInput->mobileInputs.useButton)
        use->SetInteractable(interactable);
}

// The throw: the forearm swings, the item leaves at the release along the view, and the empty
// hand goes back out of sight.
void PlayerInteraction::ThrowObject() {
    hands->SetFist(HandSide::Right, false);
    hands->Gesture(HandParameter::Throw);
    SoundManager::PlayThrow();
    HideLHand();
    // The item still counts as held until the release at 0.3 seconds; the hand is hidden at 0.3 +
    // 0.55 = 0.85.
    engine::Sequence::Create()
        .AppendInterval(kThrowRelease)
        .AppendCallback([this] { Release(); })
        .AppendInterval(kThrowRecover)
        .AppendCallback([this] {
            hands->Hide(HandSide::Right);
            hands->SetGrip(false);
            hands->CancelGesture(HandParameter::Throw);
        })
        .SetUpdate(false)
        .SetTarget(Ref<engine::Object>(this));
}

// From the hand at what the view is on: the hand is off to the side, so a throw straight along
// the view would pass beside what the player aims at.
engine::Vector3 PlayerInteraction::ThrowDirection(engine::Vector3 from) const {
    engine::Vector3 forward = playerCamera->forward();
    engine::RaycastHit hit;
    float reach = engine::Physics::Raycast(playerCamera->position(), forward, hit, kThrowReach,
                                           interactionLayers)
                      ? hit.distance
                      : kThrowReach;
    // With the camera at the origin looking along z, a wall 4 away and the item at (0.3, -0.2,
    // 0.5), this gives (-0.3, 0.2, 3.5), which meets the view at the wall. With nothing hit, the
    // point 8 ahead is used. An item already at that point falls back to the view direction.
    engine::Vector3 towards = playerCamera->position() + forward * reach - from;
    return towards.magnitude() > 1e-5f ? towards.normalized() : forward;
}

void PlayerInteraction::Release() {
    // A reference of its own keeps the item within reach even if Drop leads to LetGo, which resets
    // grabbedObject.
    Ref<Grabbable> item = grabbedObject;
    if (item) {
        item->Drop();
        GameManager::RaiseTutorialCue(TutorialCue::Threw);
        // Tested again because Drop or whatever answers the tutorial cue may have destroyed the
        // item.
        if (item && item->rb && playerCamera) {
            // A kinematic body does not respond to forces, so this has to come before the impulse.
            item->rb->setIsKinematic(false);
            // It leaves at the throw's speed, whatever the swing gave it.
            item->rb->setVelocity(engine::Vector3::zero());
            item->rb->setAngularVelocity(engine::Vector3::zero());
            // Multiplying by the mass makes the speed the same for light and heavy items: with
            // throwForce 10 and mass 2 the impulse is 20, which gives a speed of 10.
            item->rb->AddForce(
                ThrowDirection(item->transform().position()) * throwForce * item->rb->mass(),
                engine::ForceMode::Impulse);
        }
    }
    // Done even when the item is already gone, so that the hand counts as empty and the next check
    // picks its targets afresh.
    grabbedObject.Reset();
    ClearPreviousOutlines();
}
