#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"

// The detector wand: while held its light blinks with a short beep; use plays the hand's scan
// gesture, at most once every few seconds. It reads nothing from the visitor.
class Scanner : public Grabbable, public RewardedUsable {
public:
    engine::Ref<engine::GameObject> blinker;
    engine::Ref<engine::AudioClip> blinkSound;
    float detectBlinkDuration = 0.5f;
    bool canScan = true;
    bool canBlink = false;

    static constexpr float kScanLockSeconds = 3.0f;
    static constexpr float kBlinkOnSeconds = 0.2f;

    void Awake() override;

    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Activate() override;
    void DeActivate() override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;

private:
    engine::Coroutine Blink();
    void ToggleBlinker();
    engine::CoroutineHandle blinking_;
};
