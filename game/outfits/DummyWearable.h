#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/outfits/WearableData.h"
#include "game/player/Grabbable.h"
#include "game/player/ISellable.h"

class OutfitSystem;
class Wearable;
class WearableOutline;

// The loose form of a clothing item: carried in the hand, lying on a rack or the floor, sold to
// the shopkeeper, or put on a visitor whose matching slot is bare.
class DummyWearable : public Grabbable, public ISellable {
public:
    engine::Ref<WearableData> data;
    engine::Ref<engine::Renderer> rend;
    bool isHeld = false;
    std::vector<engine::Ref<engine::Material>> wearableMats;
    std::string sellEvent;
    bool bought = false;
    engine::Ref<engine::AudioClip> wearSound;

    void Start() override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;
    void ReturnToOriginal(Wearable* wearable);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // [SECTION] putting it on
    // The visitor's slot for this item is bare: a naked body part of the item's type, or a
    // bare accessory point of that type.
    bool CanBeWornBy(const OutfitSystem& system) const;
    // Creates the worn form on the character (a pulled-off item keeps its colours), which takes
    // the bare slot, and ends this loose copy. Null when the item has no worn form.
    Wearable* WearOn(OutfitSystem& system);
    // This item's highlighted shell on a bare slot of `wearer`, fitted to its bones, as a
    // preview of wearing it there; null when the item has no shell.
    WearableOutline* PreviewOn(engine::Transform& slot, const OutfitSystem& wearer) const;
    // The lift of the worn form over its slot.
    float WornLift() const;

private:
    bool IsPlayer(const engine::Collider& other) const;
    int layerBeforeGrab_ = 0;
};
