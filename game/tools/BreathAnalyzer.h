#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/Layers.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"

class Visitor;

// Measures how drunk the visitor in front is: aimed at a visitor being inspected it makes the
// visitor open its mouth and lights the use button; use puts it into the mouth, where its
// needle swings to the visitor's intoxication; taking it again takes it out.
class BreathAnalyzer : public Grabbable, public RewardedUsable {
public:
    engine::Ref<engine::Transform> needle;
    engine::Ref<engine::Transform> needleLow;
    engine::Ref<engine::Transform> needleHigh;
    engine::Ref<Visitor> visitor;
    int layerMask = Layers::Mask(Layers::VisitorBones);
    float range = 3.0f;
    engine::Vector3 mouthLocalPos;
    engine::Vector3 mouthLocalRot;
    engine::Ref<Visitor> inMouthVisitor;
    float raycastInterval = 0.2f;
    float nextRaycastTime = 0.0f;
    // The puff of a measurement, when it goes into a mouth.
    engine::Ref<engine::AudioClip> measureSound;

    static constexpr float kInsertSeconds = 0.5f;
    static constexpr float kUnscaleSeconds = 0.25f;

    void Awake() override;
    void Update() override;

    bool IsUsableWithButton() override { return false; }
    void Use() override;
    void Activate() override;
    void DeActivate() override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;

    // The needle's resting place for an intoxication (clamped to 0…1), in its local space.
    engine::Vector3 NeedleAt(float drunkVal) const;

private:
    void Aim();
    Visitor* VisitorInSight() const;
    void Forget();
    void SetUseButton(bool interactable) const;
    void LeaveHand();
};
