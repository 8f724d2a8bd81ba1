/*
 * Runs the bomb from planting to blast. Activate() attaches it to the targeted visitor, Planted()
 * starts the needle and the fuse, and the end of the fuse calls Blast(), DeActivate() and
 * ResetBomb(). They share bombVisitor, which names the carrier until DeActivate() empties it.
 */
#include "game/props/Bomb.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Blow.h"
#include "game/visitors/KnockDown.h"
#include "game/visitors/Visitor.h"

using engine::Tween;
using engine::Vector3;

namespace {

const KnockDown kBlast{.velocity = Vector3::forward() * 30.0f, .duration = 0.08f};
constexpr Vector3 kNeedleRound{0, 0, 359};

}  // namespace

void Bomb::Activate() {
    // Copied before PlantOn(), so that the carrier is still known afterwards, whatever planting
    // does to the visitor field.
    engine::Ref<Visitor> target = visitor;
    if (!PlantOn(bodyLocalPos, bodyLocalRot)) return;
    bombVisitor = target;
    engine::Log::Info("Bomb planted on {}", target->gameObject().name);
    SoundManager::PlaySfx(tickingSound.get());
}

// The fuse: the needle goes once round in 3 s, then the blast.
void Bomb::Planted(Visitor& carrier) {
    if (sparkParticle) sparkParticle->Play();
    carrier.startMoving = false;
    if (bombNeedle)
        Tween::LocalRotate(*bombNeedle, kNeedleRound, kFuseSeconds,
                           engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear);
    Tween::DelayedCall(
        kFuseSeconds, *this,
        [this] {
            // The order matters: Blast() needs bombVisitor for the place of the effect and for the
            // knock-down, and DeActivate() empties it.
            Blast();
            DeActivate();
            ResetBomb();
        },
        false);
}

void Bomb::Blast() {
    SoundManager::PlaySfx(blastSound.get());
    engine::Log::Info("Bomb blast");
    if (blastParticle && bombVisitor && bombVisitor->jetPackContainer) {
        engine::Transform& blast = blastParticle->transform();
        blast.SetParent(nullptr, true);
        // The planting offset, turned into a world position through the carrier's container, puts
        // the effect where the bomb was planted.
        blast.setPosition(bombVisitor->jetPackContainer->TransformPoint(bodyLocalPos));
        blastParticle->Play();
    }
    Blow::AngerCurrentVisitor();
    if (bombVisitor) kBlast.Apply(*bombVisitor);
}

void Bomb::DeActivate() {
    if (!bombVisitor) return;
    if (coll) coll->setIsTrigger(false);
    bombVisitor.Reset();
}

void Bomb::ResetBomb() {
    if (bombNeedle) bombNeedle->setLocalEulerAngles({});
    if (sparkParticle) sparkParticle->Stop();
    Release();
}
