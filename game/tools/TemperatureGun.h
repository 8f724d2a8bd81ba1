#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Layers.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"

class Visitor;

// An infrared thermometer with a red aiming laser. Use switches it on and off; while on, the
// laser runs to what it points at and the display shows the visitor's temperature with a
// little noise, or a room temperature when it points at nothing; fever in red.
class TemperatureGun : public Grabbable, public RewardedUsable {
public:
    int characterLayer = Layers::Mask(Layers::VisitorBones);
    float rayDistance = 5.0f;
    engine::Vector2 environmentTemperatureRange{10.0f, 30.0f};
    engine::Ref<engine::TextMesh> temperatureText;
    engine::Ref<engine::GameObject> worldSpaceCanvas;
    engine::Color normalTempColor{0, 1, 0, 1};
    engine::Color feverTempColor{1, 0, 0, 1};
    engine::Ref<engine::LineRenderer> laserLine;
    engine::Ref<engine::Transform> laserOrigin;
    engine::Ref<engine::GameObject> laserDot;
    engine::Color laserColor{1, 0, 0, 1};
    float currentTemperature = 0.0f;
    bool isActive = false;
    engine::RaycastHit hitInfo;
    bool CanUse = true;
    // The click of the switch.
    engine::Ref<engine::AudioClip> switchSound;
    // Shown beside a fever reading, so that the colour is not all that tells it (optional).
    engine::Ref<engine::GameObject> feverSign;

    // Switched on in the hand, it is raised to this pose so that its display reads; off, it goes
    // back to the ordinary hold.
    static constexpr const char* kReadPose = "TemperatureGun";
    static constexpr const char* kHoldPose = "Hold";
    static constexpr float kRaiseSeconds = 0.2f;
    static constexpr float kFever = 38.0f;
    static constexpr float kNoise = 0.5f;
    static constexpr float kUseGapSeconds = 0.1f;
    // How fast the reading follows its target: about 95 % of the way within a second, while
    // the per-frame noise of the target still shows in the last digit.
    static constexpr float kPullPerSecond = 3.0f;
    // The log notes the reading once it has settled, then every second.
    static constexpr float kFirstLogSeconds = 2.0f;
    static constexpr float kLogEverySeconds = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Activate() override;
    void DeActivate() override;
    void Drop() override;

    // The reading as the display writes it, e.g. "37.2 °C".
    static void FormatReading(float celsius, char (&out)[16]);
    // Judged on the shown digit, so that a display reading "38.0" is never green.
    static bool IsFever(float celsius);

private:
    void ShowParts(bool shown);
    void Measure();
    void ShowReading();
    Visitor* VisitorHit();
    void LogReading(const Visitor* visitor);
    float nextLogTime_ = 0.0f;
};
