#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/outfits/OutfitType.h"
#include "game/outfits/WearableData.h"
#include "game/player/Grabbable.h"

class DummyWearable;

// The worn form of a clothing item, a piece of a visitor's outfit: grabbing it pulls it off,
// hands its loose copy to the hand and leaves the bare body part in its place.
class Wearable : public Grabbable {
public:
    static constexpr float kNakedPartDelay = 0.07f;
    static constexpr float kHairDelay = 0.1f;
    static constexpr float kRestoreSeconds = 0.3f;

    engine::Ref<WearableData> data;
    float yOffset = 0;
    engine::Ref<DummyWearable> dummyInstance;
    engine::Ref<engine::Renderer> rend;
    OutfitType type = OutfitType::Hat;
    engine::Ref<engine::AudioClip> ripSound;  // the cloth tearing as it comes off

    void ShowOutline(bool show) override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    // Flies the loose copy back onto this worn item and ends it.
    void RestoreDummy();
    void OnDestroy() override;

private:
    DummyWearable* MakeLooseCopy();
    // After the pull: the bare part, the visitor's line, then the hair a hat or mask covered.
    void StripLater();
};
