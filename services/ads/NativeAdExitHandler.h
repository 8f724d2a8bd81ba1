#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "sdk/nativeads/NativeAdBoard.h"

// Beside the in-world ad board's native-ad component: reports the board's revenue, and 15 s
// after the player has walked out of the board's trigger volume lets the board fetch a fresh ad
// on the next approach.
class NativeAdExitHandler : public engine::Behaviour {
public:
    static constexpr float kResetSeconds = 15.0f;

    engine::Ref<sdk::nativeads::NativeAdBoard> nativeAdHolder;

    void Awake() override;
    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Coroutine ResetFetchConditionLater();
};
