/*
 * Straps the pack on the visitor the sight check remembered, lifts both and lets go at the top.
 * Activate plants the pack and records the carrier, the base class calls Planted once the pack has
 * settled, and the end of the lift detaches it. jetPackVisitor stays set from strapping on until
 * DeActivate and blocks a new grab for that time.
 */
#include "game/props/JetPack.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::Tween;
using engine::Vector3;

void JetPack::Activate() {
    engine::Ref<Visitor> target = visitor;
    // PlantOn succeeds only with a visitor set, so target can be used below without a test.
    if (!PlantOn(mouthLocalPos, mouthLocalRot)) return;
    jetPackVisitor = target;
    target->stamped = true;  // decided: a stamp touching it now would decide a second time
    engine::Log::Info("Jet pack strapped on {}", target->gameObject().name);
}

void JetPack::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    if (jetPackVisitor) return;
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    DeActivate();
}

// Up into the night sky; at the top the visitor is turned away and the pack let go.
void JetPack::Planted(Visitor& carrier) {
    if (jetParticles) jetParticles->Play();
    carrier.startMoving = false;
    SoundManager::PlaySfx(jetSound.get());
    engine::Ref<Visitor> lifted(&carrier);
    Vector3 top = carrier.transform().position() + Vector3::up() * kLiftHeight;
    engine::Sequence::Create()
        .Append(Tween::Move(carrier.transform(), top, kLiftSeconds).SetEase(engine::Ease::InSine))
        .AppendCallback([this, lifted] {
            // The pack leaves the mount before the visitor is turned away, so that it is no longer
            // a child of that body when the body departs.
            ResetJetPack();
            if (lifted) lifted->RejectedThroughJetPack();
            DeActivate();
        })
        .SetTarget(engine::Ref<engine::Object>(this));
}

void JetPack::DeActivate() {
    if (!jetPackVisitor) return;
    // Undoes the trigger setting that PlantOn made.
    if (coll) coll->setIsTrigger(false);
    jetPackVisitor.Reset();
}

void JetPack::ResetJetPack() {
    if (jetParticles) jetParticles->Stop();
    Release();
}
