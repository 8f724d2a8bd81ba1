/*
 * A loose clothing item that can be carried, dropped and put on a character. Grab and Drop adapt
 * the inherited behaviour and track the hand through isHeld, which the outline and the delayed
 * return also go by. CanBeWornBy tells whether the character's place for it is bare; WearOn then
 * creates the worn piece and destroys this item, while PreviewOn only adds an outline copy and
 * leaves the item as it is.
 */
#include "game/outfits/DummyWearable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Layers.h"
#include "game/outfits/MaterialNames.h"
#include "game/outfits/NakedAccessory.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableOutline.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/SoundManager.h"

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Tween;

namespace {

void SetLayerWithFirstChild(GameObject& object, int layer) {
    object.setLayer(layer);
    if (object.transform().childCount() > 0)
        object.transform().GetChild(0)->gameObject().setLayer(layer);
}

}  // namespace

void DummyWearable::Start() {
    // Until its first drop the item stays where it was placed: physics and collider come on in
    // Drop.
    if (rb) rb->setIsKinematic(true);
    if (coll) coll->setEnabled(false);
}

// The inherited grab without its grab event and without the `grabbed` flag: a loose item tells
// whether it is in the hand by `isHeld`.
void DummyWearable::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    // Only when not yet held: a second grab would otherwise store IgnoreRaycast as the layer to go
    // back to.
    if (!isHeld) layerBeforeGrab_ = gameObject().layer();
    // The event is taken out while the inherited grab runs, then put back for later use. The
    // clear() is needed because a moved-from string may still hold text.
    std::string event = std::move(grabEvent);
    grabEvent.clear();
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    grabEvent = std::move(event);
    grabbed = false;
    gameObject().setLayer(Layers::IgnoreRaycast);
    isHeld = true;
}

// Unlike the inherited drop it keeps its scale, and it goes back to the layer it had.
void DummyWearable::Drop() {
    transform().SetParent(nullptr, true);
    if (rb) rb->setIsKinematic(false);
    if (coll) coll->setEnabled(true);
    SetLayerWithFirstChild(gameObject(), layerBeforeGrab_);
    engine::Log::Info("{} dropped!", gameObject().name);
    isHeld = false;
    if (!GetBackToInitialPosition) return;
    // Dropping again starts the delay afresh, so an earlier return cannot cut it short.
    ReturnToStartPosTween.Kill();
    ReturnToStartPosTween = Tween::DelayedCall(
        static_cast<float>(ReturnInSeconds), *this,
        [this] {
            // The item may have been picked up again during the delay, and must then stay in the
            // hand.
            if (!isHeld) ReturnToInitialPosition();
        },
        false);
}

void DummyWearable::ReturnToOriginal(Wearable* wearable) {
    if (wearable != nullptr) wearable->RestoreDummy();
}

bool DummyWearable::IsPlayer(const engine::Collider& other) const {
    return other.gameObject().GetComponent<PlayerInteraction>() != nullptr;
}

void DummyWearable::OnTriggerEnter(engine::Collider& other) {
    if (!isHeld && IsPlayer(other)) ShowOutline(true);
}

void DummyWearable::OnTriggerExit(engine::Collider& other) {
    if (!isHeld && IsPlayer(other)) ShowOutline(false);
}

// [SECTION] putting it on

bool DummyWearable::CanBeWornBy(const OutfitSystem& system) const {
    if (!data) return false;
    // The place is free while its naked outfit is showing. If it is not, the bare accessories
    // below can still make room for the type.
    if (engine::Transform* piece = system.GetOutfit(data->type)) {
        const Outfit* outfit = piece->gameObject().GetComponent<Outfit>();
        if (outfit != nullptr && outfit->IsNaked && piece->gameObject().activeSelf()) return true;
    }
    for (const NakedAccessory* bare : system.GetComponentsInChildren<NakedAccessory>()) {
        if (bare->type == data->type) return true;
    }
    return false;
}

Wearable* DummyWearable::WearOn(OutfitSystem& system) {
    // Without a piece to create the item is left untouched. A null result can also come later,
    // when the created piece has no Wearable; the item is used up by then.
    if (!data || !data->wearable) return nullptr;
    GameObject* piece = engine::Instantiate(*data->wearable, &system.transform());
    Wearable* worn = piece->GetComponent<Wearable>();
    // A bought item keeps the materials its piece comes with.
    if (!bought && worn != nullptr && worn->rend && !wearableMats.empty()) {
        // The colours come along; the skin is the new wearer's.
        std::vector<Material*> materials;
        // The order is kept, as materials are matched to the mesh by position: skin and red become
        // the wearer's CharacterMaterial and red.
        for (const Ref<Material>& material : wearableMats) {
            materials.push_back(materialnames::IsSkin(material.get())
                                    ? system.CharacterMaterial.get()
                                    : material.get());
        }
        worn->rend->setMaterials(materials);
    }
    piece->SetActive(true);
    if (wearSound) SoundManager::PlaySfx(wearSound.get());
    engine::Log::Info("{} put on {}", data->wearableName, system.gameObject().name);
    // The item itself goes, so nothing of it is read after this; `worn` belongs to the new piece.
    engine::Destroy(&gameObject());
    return worn;
}

WearableOutline* DummyWearable::PreviewOn(engine::Transform& slot,
                                          const OutfitSystem& wearer) const {
    if (!data || !data->wearableOutline) return nullptr;
    // The copy becomes a child of `slot`. It is made and shown even if it has no WearableOutline,
    // in which case the caller gets null.
    GameObject* copy = engine::Instantiate(*data->wearableOutline, &slot);
    auto* shell = copy->GetComponent<WearableOutline>();
    if (shell != nullptr && shell->skinnedMeshRenderer)
        wearer.BindToBody(*shell->skinnedMeshRenderer);
    copy->SetActive(true);
    return shell;
}

float DummyWearable::WornLift() const {
    // Read from the piece's template rather than a created copy, so the lift is known before
    // anything is put on; it is 0 when there is no template or no Wearable on it.
    const Wearable* worn =
        data && data->wearable ? data->wearable->GetComponent<Wearable>() : nullptr;
    return worn != nullptr ? worn->yOffset : 0.0f;
}
