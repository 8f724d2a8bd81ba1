/*
 * Ties a piece's enable, start and disable to its OutfitSystem. Enabling subscribes to the
 * system's change event, takes the slot, then clears away conflicting pieces and picks the look to
 * show. Disabling undoes the subscription and the hiding but leaves the slot entry in place. A
 * remover never registers: it empties the slot of its type instead.
 */
#include "game/outfits/Outfit.h"

#include "engine/core/World.h"
#include "game/outfits/OutfitSystem.h"

using engine::GameObject;
using engine::Ref;

void Outfit::OnEnable() {
    system = GetComponentInParent<OutfitSystem>();
    if (!system) return;
    if (transform().childCount() > 0) PrimaryVisual = &transform().GetChild(0)->gameObject();
    // Drops an earlier subscription first, so that enabling again never leaves two.
    Unsubscribe();
    changedToken_ = system->OnOutfitChanged.Add(
        [this](Outfit* changed) { CheckAltVisuals(changed); }, Ref<engine::Object>(this));
    if (removeOutfit) {
        system->RemoveOutfit(*this, true);
        return;
    }
    // Registration comes before the conflict check, so that an entry naming this piece's own type
    // finds this piece and skips it.
    system->AttachSkinnedOutfit(*this);
    CheckIncompatable();
    CheckAltVisuals(nullptr);
}

void Outfit::Start() {
    if (!system) return;
    CheckAltVisuals(nullptr);
    if (!removeOutfit) {
        // The system ignores pieces until its Awake is done, so one enabled earlier gets its slot
        // here. For a piece already in its slot this just repeats the change event.
        system->AttachSkinnedOutfit(*this);
        return;
    }
    system->RemoveOutfit(*this, true);
    engine::Destroy(&gameObject());
}

void Outfit::OnDisable() {
    if (!system) return;
    // Unsubscribed first, so that the events raised by the next two steps do not reach this piece.
    Unsubscribe();
    ReleaseIncompatable();
    system->RemoveOutfit(*this, false);
}

void Outfit::OnDestroy() {
    if (system) Unsubscribe();
}

// Runs the disable steps while the object itself stays active.
void Outfit::ShowHair() {
    OnDisable();
}

void Outfit::Unsubscribe() {
    if (system && changedToken_) system->OnOutfitChanged.Remove(changedToken_);
    changedToken_ = {};
}

void Outfit::CheckIncompatable() {
    if (!system) return;
    for (::IncompatibleSets& entry : IncompatibleSets) {
        engine::Transform* piece = system->GetOutfit(entry.type);
        if (piece == nullptr || &piece->gameObject() == &gameObject()) continue;
        if (entry.destroyIncompatible) {
            engine::Destroy(&piece->gameObject());
            continue;
        }
        // The hidden piece's own OnDisable keeps its slot entry, which ReleaseHidden later
        // compares against.
        piece->gameObject().SetActive(false);
        entry.HiddenObjects.emplace_back(&piece->gameObject());
    }
}

void Outfit::ReleaseIncompatable() {
    for (::IncompatibleSets& entry : IncompatibleSets)
        ReleaseHidden(entry);
}

void Outfit::ReleaseHidden(::IncompatibleSets& entry) {
    // The list is taken out before any object is touched, since reactivating a piece can run its
    // OnEnable, which may hide or destroy others.
    std::vector<Ref<GameObject>> hidden = std::move(entry.HiddenObjects);
    entry.HiddenObjects.clear();
    for (const Ref<GameObject>& object : hidden) {
        if (!object) continue;
        Outfit* piece = object->GetComponent<Outfit>();
        engine::Transform* holder = system && piece ? system->GetOutfit(piece->Type) : nullptr;
        if (holder != nullptr && holder != &object->transform()) {
            engine::Destroy(object.get());
        } else {
            object->SetActive(true);
        }
    }
}

// The argument is ignored: the slots are read afresh from the system on each call.
void Outfit::CheckAltVisuals(Outfit*) {
    if (!system) return;
    for (const VisualSets& entry : AlternateVisual) {
        bool worn = system->CheckIfOutfitExists(entry.type);
        if (PrimaryVisual) PrimaryVisual->SetActive(!worn);
        if (entry.alternateVisual) entry.alternateVisual->SetActive(worn);
    }
}
