// The hands and clothes: what comes off a visitor at the counter, the bare slot a loose item
// in hand fits, its outline preview there, pulling clothes off and putting them on.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Gate.h"
#include "game/Layers.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/NakedAccessory.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableOutline.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::Ref;
using engine::Tween;

namespace {

constexpr float kWearGateSeconds = 0.2f;
constexpr float kWearSeconds = 0.2f;
constexpr float kPreviewLinger = 0.5f;

}  // namespace

void PlayerInteraction::DispatchWear() {
    if (!canWear || !playerInput->Wear()) return;
    // Held() supplies the clothing in hand. With none there, or with a targeted slot it does not
    // fit, the press ends before the gate closes, so a useless press does not hold up the next
    // one.
    DummyWearable* item = Held().clothing.get();
    if (item == nullptr || !TargetedSlotFits(*item)) return;
    CloseGate(canWear, kWearGateSeconds, *this);
    engine::Log::Info("Wear Pressed");
    Wear(*item);
    SoundManager::PlayButtonClick();
}

// The body's own collider wraps its bones: the clothes are found on the bone behind it.
void PlayerInteraction::LookAtBody(engine::Vector3 forward, const HeldItem& held,
                                   InSight& sight) const {
    // The caller must have set sight.visitor. Clothes count only while that visitor is being
    // checked; here, as at each early return below, the clothing fields of sight stay as they came
    // in.
    if (sight.visitor->visitorState != VisitorState::Checking) return;
    engine::RaycastHit hit;
    // This ray starts at the camera and looks at the bone layer alone, so the body's collider in
    // front cannot stop it. It reaches no further than grabRange.
    if (!engine::Physics::Raycast(playerCamera->position(), forward, hit, grabRange,
                                  Layers::Mask(Layers::VisitorBones)) ||
        hit.collider == nullptr)
        return;
    const engine::Transform& bone = hit.collider->transform();
    // The ray can meet a bone of someone standing in line with this visitor. Comparing the owners
    // keeps another visitor's clothes from being offered.
    if (bone.gameObject().GetComponentInParent<Visitor>() != sight.visitor.get()) return;
    auto* wearer = bone.gameObject().GetComponentInParent<OutfitSystem>();
    if (wearer == nullptr) return;
    // The hand decides what is looked for: an empty one finds the worn item that could come off,
    // and one with clothing finds a bare slot of the same type. Anything else in hand finds
    // nothing.
    if (!held) {
        sight.wearable = wearer->WearableAt(bone);
    } else if (held.clothing && held.clothing->data) {
        OutfitType type = held.clothing->data->type;
        sight.bareSlot = wearer->BareSlotAt(bone, type);
        // The accessory is looked up only when no outfit slot was found, so the outfit slot wins
        // and this lookup fills at most one of the two.
        if (!sight.bareSlot) sight.bareAccessory = wearer->BareAccessoryAt(bone, type);
    }
}

void PlayerInteraction::TargetClothing(const InSight& sight) {
    // A worn item takes precedence over a loose one. If the same item is already targeted nothing
    // happens, so its outline is not restarted at each check; going from worn item A to loose item
    // B fails the comparison and switches the target.
    if (sight.wearable ? targetedWearable == sight.wearable : targetedDummy == sight.dummy) return;
    ClearPreviousOutlines();
    if (sight.wearable) {
        targetedWearable = sight.wearable;
        sight.wearable->ShowOutline(true);
        WriteDebug("Hand Empty, Wearable");
    } else {
        targetedDummy = sight.dummy;
        sight.dummy->ShowOutline(true);
        WriteDebug("Hand Empty, Dummy");
    }
}

void PlayerInteraction::TargetBareSlot(const InSight& sight, const DummyWearable& item) {
    // Both kinds of slot are handled as a plain Component, so one comparison, one parent lookup
    // and one placement serve them both.
    engine::Component* slot = sight.bareSlot ? static_cast<engine::Component*>(sight.bareSlot.get())
                                             : sight.bareAccessory.get();
    // An unchanged slot returns here, which keeps one preview alive instead of building a new one
    // at each check. A null slot also returns whenever either target is empty.
    if (slot == targetedOutfit.get() || slot == targetedAccessory.get()) return;
    ClearPreviousOutlines();
    targetedOutfit = sight.bareSlot;
    targetedAccessory = sight.bareAccessory;
    // Without an OutfitSystem above the slot no preview is made, although the slot stays targeted;
    // Wear() looks for the same component and refuses without it.
    if (auto* wearer = slot->GetComponentInParent<OutfitSystem>())
        targetedOutline = item.PreviewOn(slot->transform(), *wearer);
    if (targetedOutline) targetedOutline->ShowOutline(true);
    WriteDebug("Hand Dummy, Wearable");
}

bool PlayerInteraction::TargetedSlotFits(const DummyWearable& item) const {
    if (!item.data) return false;
    // An outfit slot must still be naked at the moment of the press, since it may have been filled
    // after the aim check stored it. An accessory is matched by type alone: a Hat item fits a
    // targeted accessory of type Hat.
    return (targetedOutfit && targetedOutfit->IsNaked && targetedOutfit->Type == item.data->type) ||
           (targetedAccessory && targetedAccessory->type == item.data->type);
}

// It fades from where its fade has got to, and goes once the fade is over.
void PlayerInteraction::LetGoOfPreview() {
    if (!targetedOutline) return;
    targetedOutline->ShowOutline(true);
    targetedOutline->ShowOutline(false);
    // The callback gets its own Ref because targetedOutline is emptied below, long before the 0.5
    // s are over. It tests that Ref first, as the shell may be gone by then.
    Ref<engine::GameObject> shell(&targetedOutline->gameObject());
    Tween::DelayedCall(kPreviewLinger, *this, [shell] {
        if (shell) engine::Destroy(shell.get());
    });
    // Emptied at once, so a new preview can take this place while the old shell is still fading.
    targetedOutline.Reset();
}

void PlayerInteraction::GrabTaken(GrabKind kind) {
    switch (kind) {
        case GrabKind::Prop:
            targetedObject.Reset();
            break;
        case GrabKind::Loose:
            targetedDummy.Reset();
            break;
        case GrabKind::Worn: {
            // The type is read from what is in hand now, not from the target. The cue belongs to
            // the Worn case alone, so picking up a loose hat does not raise it.
            const HeldItem& held = Held();
            if (held.clothing && held.clothing->data &&
                held.clothing->data->type == OutfitType::Hat)
                GameManager::RaiseTutorialCue(TutorialCue::PulledOffHat);
            targetedWearable.Reset();
            break;
        }
    }
}

// The item settles onto the slot, and there becomes the worn form, which takes the slot.
void PlayerInteraction::Wear(DummyWearable& dummyWearable) {
    engine::Component* slot = targetedOutfit ? static_cast<engine::Component*>(targetedOutfit.get())
                                             : targetedAccessory.get();
    // The fit is tested again although DispatchWear has done so: this method is public and can be
    // called without that check. A refusal leaves the item in hand.
    OutfitSystem* wearer = slot != nullptr ? slot->GetComponentInParent<OutfitSystem>() : nullptr;
    if (wearer == nullptr || !TargetedSlotFits(dummyWearable)) return;
    engine::Transform& item = dummyWearable.transform();
    // The item becomes a child of the slot first, so the LocalMove below is measured from the slot
    // and ends WornLift above its origin.
    item.SetParent(&slot->transform(), true);
    Ref<DummyWearable> wearing(&dummyWearable);
    Ref<OutfitSystem> on(wearer);
    engine::Sequence::Create()
        .AppendCallback([this, wearing] {
            if (wearing && wearing->coll) wearing->coll->setEnabled(false);
            hands->SetGrip(false);
        })
        .Append(
            Tween::LocalMove(item, engine::Vector3::up() * dummyWearable.WornLift(), kWearSeconds)
                .SetLink(item.gameObject()))
        .AppendCallback([this, wearing, on] {
            // If the item or the wearer has gone during the 0.2 s move, nothing is put on, but the
            // hand still empties and hides. Until this step grabbedObject stays set.
            if (wearing && on) wearing->WearOn(*on);
            grabbedObject.Reset();
            HideRHand();
        })
        .SetUpdate(false)
        .SetTarget(Ref<engine::Object>(this));
}
