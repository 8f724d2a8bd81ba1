#include "game/player/Grabbable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "services/analytics/FBAnalytics.h"

using engine::Ref;
using engine::Tween;

namespace {

constexpr float kOutlineFade = 0.3f;
constexpr float kUnscaleSeconds = 0.25f;
constexpr float kSettleDelay = 0.2f;
constexpr float kReturnShrink = 0.9f;

// A random resting place on the counter, or none when the scene has none.
bool TablePoint(engine::Vector3& point) {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || game->table.empty()) return false;
    const Ref<engine::Transform>& spot =
        game->table[engine::Random::Range(0, static_cast<int>(game->table.size()))];
    if (!spot) return false;
    point = spot->position();
    return true;
}

}  // namespace

void Grabbable::Awake() {
    if (outline) outline->setEnabled(false);
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!coll) coll = GetComponent<engine::Collider>();
    if (!GetBackToInitialPosition) return;
    if (autoGetStartPos) {
        startPos = transform().position();
        startRot = transform().rotation();
    } else if (getBackToTable) {
        hasStartRot_ = false;
        if (!TablePoint(startPos)) startPos = transform().position();
    } else if (startPosTransform) {
        startPos = startPosTransform->position();
        startRot = startPosTransform->rotation();
    }
}

bool Grabbable::IsRewardedProp() const {
    return isOnRewardedAd && rb && rb->isKinematic();
}

void Grabbable::ShowOutline(bool show) {
    if (!outline) return;
    outlineTween.Kill();
    Ref<engine::Outline> target = outline;
    outlineTween = Tween::Float(
                       outline->outlineColor.a, show ? 1.0f : 0.0f, kOutlineFade,
                       [target](float alpha) {
                           if (target) target->outlineColor = engine::Color(1, 1, 1, alpha);
                       },
                       target)
                       .OnStart([target, show] {
                           if (!target) return;
                           if (show) target->setEnabled(true);
                           target->renderStyle = engine::OutlineRenderStyle::Single;
                           target->frontFill = false;
                           target->backFill = false;
                           target->outlinePass = true;
                       })
                       .OnComplete([target, show] {
                           if (target && !show) target->setEnabled(false);
                       });
}

void Grabbable::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    ReturnToStartPosTween.Kill();
    transform().SetParent(&grabPoint, true);
    if (rb) rb->setIsKinematic(true);
    if (coll) coll->setEnabled(false);
    Tween::LocalMove(transform(), grabPositionOffset, grabDur).SetEase(grabEase);
    Tween::LocalRotate(transform(), grabRotationOffset, grabDur).SetEase(grabEase);
    if (doScale) Tween::Scale(transform(), grabScale, grabDur).SetEase(grabEase);
    ShowOutline(false);
    Ref<Grabbable> self(this);
    Tween::DelayedCall(
        grabDur,
        [self] {
            if (self && self->coll) self->coll->setEnabled(true);
        },
        false);
    grabbed = true;
    if (coll && isVisitorWeapon) coll->setIsTrigger(false);
    engine::Log::Info("{} grabbed!", gameObject().name);
    if (!grabEvent.empty()) FBAnalytics::CustomEvent(grabEvent);
    SoundManager::PlayGrab();
}

void Grabbable::Drop() {
    transform().SetParent(nullptr, true);
    if (rb) rb->setIsKinematic(false);
    if (coll) coll->setEnabled(true);
    if (doScale) Tween::Scale(transform(), 1.0f, kUnscaleSeconds).SetEase(engine::Ease::InSine);
    grabbed = false;
    engine::Log::Info("{} dropped!", gameObject().name);
    if (!GetBackToInitialPosition) return;
    ReturnToStartPosTween.Kill();
    Ref<Grabbable> self(this);
    ReturnToStartPosTween = Tween::DelayedCall(
        static_cast<float>(ReturnInSeconds),
        [self] {
            if (self && !self->grabbed) self->ReturnToInitialPosition();
        },
        false);
}

void Grabbable::ReturnToInitialPosition() {
    if (rb) rb->setIsKinematic(true);
    if (getBackToTable) {
        TablePoint(startPos);
        Ref<Grabbable> self(this);
        Tween::DelayedCall(
            kSettleDelay,
            [self] {
                if (self && self->rb && !self->grabbed) self->rb->setIsKinematic(false);
            },
            false);
        transform().setLocalScale(transform().localScale() * kReturnShrink);
        transform().setPosition(startPos);
        transform().setRotation(engine::Random::rotation());
    } else {
        transform().setPosition(startPos);
        if (hasStartRot_) transform().setRotation(startRot);
    }
    if (rb) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    ReturnToStartPosTween = {};
}
