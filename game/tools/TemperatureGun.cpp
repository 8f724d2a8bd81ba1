/*
 * Switches a thermometer on and off and, while it is on, turns a noisy target into a steady
 * reading. Update calls Measure each frame, which casts the ray, places the laser and its dot,
 * moves currentTemperature towards the target and passes it on to the display and the log.
 * isActive decides whether measuring runs, and ShowParts is called with each switch to match it.
 * The reading is not reset in between, so switching on again continues from the last value.
 */
#include "game/tools/TemperatureGun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wired.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/Gate.h"
#include "game/player/PlayerHands.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::Vector3;

void TemperatureGun::Awake() {
    Grabbable::Awake();
    engine::Wired(*this, {{"temperatureText", temperatureText},
                          {"worldSpaceCanvas", worldSpaceCanvas},
                          {"laserLine", laserLine},
                          {"laserOrigin", laserOrigin},
                          {"laserDot", laserDot}});
}

void TemperatureGun::Start() {
    // Only the parts are hidden here; DeActivate would also ask the hands to change their pose.
    ShowParts(false);
    if (laserLine) {
        laserLine->setPositionCount(2);
        laserLine->startColor = laserLine->endColor = laserColor;
    }
}

void TemperatureGun::Update() {
    if (isActive) Measure();
}

void TemperatureGun::Use() {
    if (!CanUse) return;
    // The gate closes before the toggle, so a second call right after the first cannot switch the
    // gun straight back.
    CloseGate(CanUse, kUseGapSeconds, *this);
    SoundManager::PlaySfx(switchSound.get());
    if (isActive)
        DeActivate();
    else
        Activate();
}

void TemperatureGun::Activate() {
    isActive = true;
    nextLogTime_ = engine::Time::time() + kFirstLogSeconds;
    ShowParts(true);
    if (PlayerHands* hands = Hands()) hands->MoveToPose(kReadPose, kRaiseSeconds);
}

void TemperatureGun::DeActivate() {
    isActive = false;
    ShowParts(false);
    if (PlayerHands* hands = Hands()) hands->MoveToPose(kHoldPose, kRaiseSeconds);
}

void TemperatureGun::Drop() {
    Grabbable::Drop();
    // A dropped gun is switched off too, which ends measuring and hides the laser and display.
    DeActivate();
}

void TemperatureGun::ShowParts(bool shown) {
    // The line is a component, so its game object is switched. Missing parts are skipped, and
    // parts already in the wanted state are left alone.
    for (engine::GameObject* part :
         {worldSpaceCanvas.get(), laserDot.get(), laserLine ? &laserLine->gameObject() : nullptr})
        if (part != nullptr && part->activeSelf() != shown) part->SetActive(shown);
}

// [SECTION] measuring, every frame while on

void TemperatureGun::Measure() {
    if (!laserOrigin) return;
    Vector3 origin = laserOrigin->position();
    Vector3 forward = laserOrigin->forward();
    Visitor* visitor = VisitorHit();
    float target = 0.0f;
    Vector3 end;
    if (visitor != nullptr) {
        target = visitor->bodyTemp + engine::Random::Range(-kNoise, kNoise);
        end = hitInfo.point;
    } else {
        // The room target is drawn anew each frame, so the smoothing below is what keeps the
        // display from jumping across the whole range.
        target =
            engine::Random::Range(environmentTemperatureRange.x, environmentTemperatureRange.y);
        // Without a visitor the laser runs its full length, even if the ray met something else.
        end = origin + forward * rayDistance;
    }
    if (laserLine) {
        laserLine->SetPosition(0, origin);
        laserLine->SetPosition(1, end);
    }
    if (laserDot) laserDot->transform().setPosition(end);
    // At 60 frames a second the pull is 3 / 60 = 0.05, so a reading of 20 with a target of 37
    // moves to 20.85. The cap at 1 keeps a frame longer than a third of a second from overshooting
    // the target.
    float pull = std::min(1.0f, kPullPerSecond * engine::Time::deltaTime());
    currentTemperature += (target - currentTemperature) * pull;
    ShowReading();
    LogReading(visitor);
}

// Also fills hitInfo, whose point Measure takes as the laser's end, so it has to run before that
// point is read.
Visitor* TemperatureGun::VisitorHit() {
    if (!engine::Physics::Raycast(laserOrigin->position(), laserOrigin->forward(), hitInfo,
                                  rayDistance, characterLayer) ||
        hitInfo.collider == nullptr)
        return nullptr;
    // Anything else on those layers reads as the room.
    return hitInfo.collider->gameObject().GetComponentInParent<Visitor>();
}

void TemperatureGun::LogReading(const Visitor* visitor) {
    if (engine::Time::time() < nextLogTime_) return;
    nextLogTime_ = engine::Time::time() + kLogEverySeconds;
    char reading[16];
    FormatReading(currentTemperature, reading);
    if (visitor != nullptr)
        engine::Log::Info("Temperature gun reads {} ({}, bodyTemp {:.2f})", reading,
                          visitor->gameObject().name, visitor->bodyTemp);
    else
        engine::Log::Info("Temperature gun reads {} (room)", reading);
}

void TemperatureGun::ShowReading() {
    if (!temperatureText) return;
    char reading[16];
    FormatReading(currentTemperature, reading);
    if (temperatureText->text != reading) temperatureText->text = reading;
    bool fever = IsFever(currentTemperature);
    temperatureText->color = fever ? feverTempColor : normalTempColor;
    if (feverSign && feverSign->activeSelf() != fever) feverSign->SetActive(fever);
}

bool TemperatureGun::IsFever(float celsius) {
    // Rounds to tenths like the display: 37.96 gives 380 and is a fever, shown as 38.0, while
    // 37.94 gives 379 and is not.
    return std::round(celsius * 10.0f) >= kFever * 10.0f;
}

void TemperatureGun::FormatReading(float celsius, char (&out)[16]) {
    // format_to_n cuts off text that is too long and adds no terminator, so one byte is kept back
    // for it.
    auto written = fmt::format_to_n(out, sizeof(out) - 1, "{:.1f} °C", celsius);
    *written.out = '\0';
}
