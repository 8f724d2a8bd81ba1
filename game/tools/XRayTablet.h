#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"

// A screen held in both hands: a second camera draws the scene's X-ray layers (the visitors'
// skeletons and what they hide) onto it, and it hums, for as long as it is held. Holding it is
// using it; it computes nothing about the visitor.
class XRayTablet : public Grabbable, public RewardedUsable {
public:
    engine::Ref<engine::Camera> XRayCam;
    engine::Ref<engine::GameObject> XRayScreen;
    engine::Ref<engine::AudioSource> XraySoundLoop;

    // The hand pose both hands take around the tablet once it is in them.
    static constexpr const char* kHoldPose = "XRayTablet";
    static constexpr float kRaiseDelay = 1.0f;
    static constexpr float kHandsSeconds = 0.2f;
    static constexpr float kScreenScaleSeconds = 0.3f;
    // Wherever the hands hold it, the view is on what the player looks at: its camera aims at
    // the point this far along the player's line of sight (the visitor at the counter), and
    // this much lower, from the chest the player looks at to the middle of the body, so that
    // the view holds the head and the feet.
    static constexpr float kFocusDistance = 3.8f;
    static constexpr float kFocusDrop = 0.2f;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsUsableWithButton() override { return false; }
    void Use() override {}
    void Activate() override;
    void DeActivate() override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;

    void SfxUpdate(bool enabled);

private:
    void Raise();
    void Unsubscribe();
    engine::Tween raising_;
    engine::Tween screenScale_;
    engine::EventToken sfxToken_;
    bool subscribed_ = false;
    engine::Vector3 screenSize_{1, 1, 1};
};
