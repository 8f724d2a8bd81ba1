#include "game/tools/Scanner.h"

#include "engine/anim/AnimatorParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Wired.h"
#include "engine/tween/Tween.h"
#include "game/Gate.h"
#include "game/player/PlayerHands.h"
#include "game/session/SoundManager.h"

using engine::Tween;

void Scanner::Awake() {
    Grabbable::Awake();
    engine::Wired(*this, {{"blinker", blinker}});
}

void Scanner::Use() {
    if (!canScan) return;
    if (PlayerHands* hands = Hands()) hands->Gesture(engine::HandParameter::Scan);
    engine::Log::Info("Scan");
    CloseGate(canScan, kScanLockSeconds, *this);
}

void Scanner::Activate() {
    StopCoroutine(blinking_);
    blinking_ = StartCoroutine(Blink());
}

void Scanner::DeActivate() {
    canBlink = false;
    StopCoroutine(blinking_);
    blinking_ = {};
}

void Scanner::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    Activate();
}

void Scanner::Drop() {
    Grabbable::Drop();
    DeActivate();
}

// The light flashes to its other state every period and back a moment later, with a beep;
// a flash already under way when the wand is put down still comes back once.
engine::Coroutine Scanner::Blink() {
    for (canBlink = true; canBlink;) {
        co_await engine::WaitForSeconds(detectBlinkDuration);
        if (!canBlink) break;
        ToggleBlinker();
        Tween::DelayedCall(
            kBlinkOnSeconds, *this, [this] { ToggleBlinker(); }, false);
        SoundManager::PlaySfx(blinkSound.get());
    }
}

void Scanner::ToggleBlinker() {
    if (blinker) blinker->SetActive(!blinker->activeSelf());
}
