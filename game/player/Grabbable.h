#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/session/TutorialCue.h"

// Everything the player can hold: flies into a fixed pose at the hand's grab point, falls
// freely when let go, goes back to its resting place a few seconds later, and fades its
// highlight in and out when aimed at.
class PlayerHands;

class Grabbable : public engine::Behaviour {
public:
    // A counter place has its own prop on it: an item returning to the counter drops onto the
    // place from this high above it, over the tallest prop (the jet pack, 0.33 m).
    static constexpr float kDropHeight = 0.4f;

    engine::Vector3 grabPositionOffset;
    engine::Vector3 grabRotationOffset;
    bool doScale = false;
    engine::Vector3 grabScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Outline> outline;
    bool grabbed = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> coll;
    bool GetBackToInitialPosition = true;
    bool autoGetStartPos = true;
    bool getBackToTable = true;
    engine::Ref<engine::Transform> startPosTransform;
    engine::Vector3 startPos;
    engine::Quaternion startRot;
    int ReturnInSeconds = 5;
    engine::Tween ReturnToStartPosTween;
    bool isOnRewardedAd = false;
    engine::Ref<engine::Sprite> adSprite;
    bool isVisitorWeapon = false;
    std::string grabEvent;
    // Raised when the item starts into the hand, for a tutorial step that waits for it.
    std::optional<TutorialCue> grabCue;
    int price = 0;
    engine::Tween outlineTween;

    void Awake() override;

    virtual void ShowOutline(bool show);
    virtual void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase);
    virtual void Drop();
    void ReturnToInitialPosition();

    // Resting on its display place, not unlocked yet: taking it needs an advertisement.
    bool IsRewardedProp() const;

protected:
    // The hands holding the item, from the grab until it leaves them; null when not held.
    PlayerHands* Hands() const;

private:
    void ReturnToCounter();
    void WatchForFall();

    engine::Ref<PlayerHands> holder_;
    bool hasStartRot_ = true;
    engine::Vector3 restScale_{1.0f, 1.0f, 1.0f};
};
