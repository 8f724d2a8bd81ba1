/*
 * Runs a thrust of the hand and the shock it may cause, which overlap in time. Use turns the hand
 * and Thrust reaches out and back with isUsing set; the first visitor bone touched in that time
 * ends the live phase and may start a shock. Electrocute records in shocks_ what has to be put
 * back, flashes the visitor's renderers and finishes in EndShock, which restores it. Shocks are
 * kept per visitor, so one can still run while the next thrust hits somebody else.
 */
#include "game/props/Taser.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerHands.h"
#include "game/player/ThrustAim.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::HandSide;
using engine::Ref;

namespace {

constexpr float kThrustStep = 0.2f;

}  // namespace

// [SECTION] held and used

void Taser::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    engine::Tween::DelayedCall(
        grabDur, *this, [this] { Activate(); }, false);
}

void Taser::Drop() {
    Grabbable::Drop();
    DeActivate();
}

void Taser::Activate() {
    if (taserParticle) taserParticle->Play();
}

void Taser::DeActivate() {
    if (taserParticle) taserParticle->Stop();
}

// The hand turns the tip forward, thrusts it at what lies ahead and comes back: 0.6 s, the
// middle 0.4 s of it live.
void Taser::Use() {
    PlayerHands* hands = Hands();
    // isUsing marks the live part and a contact can clear it early, so thrusting_ is what keeps a
    // second use out until the hand is back.
    if (isUsing || thrusting_ || hands == nullptr) return;
    thrusting_ = true;
    // Kept for Thrust, which runs after the turn and has to test whether the hands still exist.
    thrustingHands_ = hands;
    hands->Hide(HandSide::Left);
    engine::Sequence::Create()
        .Append(hands->MoveToPose("Taser", kThrustStep))
        .AppendCallback([this] { Thrust(); })
        .SetTarget(Ref<engine::Object>(this));
}

void Taser::Thrust() {
    PlayerHands* hands = thrustingHands_.get();
    if (hands == nullptr) {
        // The motion ends here without its second sequence, so the flag is cleared by hand;
        // otherwise Use would refuse from then on.
        thrusting_ = false;
        return;
    }
    isUsing = true;
    engine::Vector3 origin = hands->HandPosition(HandSide::Right);
    engine::Transform* ahead = hands->MarkerOf("Punch", HandSide::Right);
    // Without a "Punch" marker the thrust aims from the hand's position at that same position.
    ThrustAim aim =
        ThrustAim::Towards(origin, ahead ? ahead->position() : origin, taserLayerMask, hitOffset);
    engine::Sequence::Create()
        .Append(hands->Reach(HandSide::Right, aim.destination, kThrustStep))
        .Append(hands->Rest(HandSide::Right, kThrustStep))
        .AppendCallback([this] { isUsing = thrusting_ = false; })
        .SetTarget(Ref<engine::Object>(this));
}

// [SECTION] the shock

void Taser::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr || collision.gameObject->layer() != Layers::VisitorBones ||
        !isUsing)
        return;
    isUsing = false;  // one thrust shocks at most once
    Visitor* visitor = Visitor::OfBone(collision.collider);
    // The thrust is already spent at this point, even if the bone's visitor is not being checked
    // or is still being shocked.
    if (visitor == nullptr || visitor->visitorState != VisitorState::Checking ||
        IsShocking(*visitor))
        return;
    Electrocute(*visitor);
}

// Keeps a visitor to one shock at a time. A second one would record the Default layer set by the
// first as the skeleton's own, and the visitor would be left on it.
bool Taser::IsShocking(const Visitor& visitor) const {
    return std::any_of(shocks_.begin(), shocks_.end(),
                       [&visitor](const Shock& shock) { return shock.visitor == &visitor; });
}

void Taser::Electrocute(Visitor& visitor) {
    Shock shock{.visitor = &visitor, .renderers = FlashedRenderers(visitor)};
    if (visitor.SkeletonMeshRenderer) {
        engine::GameObject& skeleton = visitor.SkeletonMeshRenderer->gameObject();
        // The layer has to be read before it is overwritten, since EndShock restores it from the
        // record.
        shock.skeletonLayer = skeleton.layer();
        skeleton.setLayer(Layers::Default);
    }
    engine::Log::Info("Electrocute {}", visitor.gameObject().name);
    if (visitor.expressionManager) visitor.expressionManager->PlayExpression("Angry");
    if (visitor.animator) visitor.animator->SetBool(engine::BodyParameter::Electrocute, true);
    if (visitor.electorcuteParticle) visitor.electorcuteParticle->Play();
    SoundManager::PlaySfx(shockClip.get());
    // The record must be in the list before the sequence starts, because flash and EndShock find
    // it there.
    shocks_.push_back(shock);

    Ref<Visitor> shocked(&visitor);
    // The record is looked up at each flash and not held by address, since other shocks may be
    // added or erased meanwhile and move it.
    auto flash = [this, shocked](bool shown) {
        for (const Shock& running : shocks_)
            if (running.visitor == shocked) ShowAll(running, shown);
    };
    // One round hides the renderers for kFlashStep and shows them for as long, so the shock lasts
    // 2 * kFlashStep * kFlashes.
    engine::Sequence::Create()
        .AppendCallback([flash] { flash(false); })
        .AppendInterval(kFlashStep)
        .AppendCallback([flash] { flash(true); })
        .AppendInterval(kFlashStep)
        .SetLoops(kFlashes)
        .OnComplete([this, shocked] { EndShock(shocked); })
        .SetTarget(Ref<engine::Object>(this));
}

// The first renderer of each outfit piece, then the body itself.
std::vector<Ref<engine::Renderer>> Taser::FlashedRenderers(const Visitor& visitor) {
    std::vector<Ref<engine::Renderer>> renderers;
    // With no outfit system the list stays empty: nothing flashes, but the rest of the shock still
    // runs.
    if (!visitor.outfitSystem) return renderers;
    for (const Ref<engine::Transform>& piece : visitor.outfitSystem->GetOutfits()) {
        if (!piece) continue;
        if (auto* renderer = piece->gameObject().GetComponentInChildren<engine::Renderer>(true))
            renderers.emplace_back(renderer);
    }
    if (engine::Renderer* body = visitor.outfitSystem->GetCharacterBody())
        renderers.emplace_back(body);
    return renderers;
}

void Taser::ShowAll(const Shock& shock, bool shown) {
    // An outfit piece may disappear while the shock runs, so each reference is tested at each
    // flash.
    for (const Ref<engine::Renderer>& renderer : shock.renderers)
        if (renderer) renderer->setEnabled(shown);
}

void Taser::EndShock(const Ref<Visitor>& visitor) {
    auto running = std::find_if(shocks_.begin(), shocks_.end(), [&visitor](const Shock& shock) {
        return shock.visitor == visitor;
    });
    if (running == shocks_.end()) return;
    // The renderers are switched on before the visitor is tested, as the record holds them itself.
    ShowAll(*running, true);
    if (Visitor* shocked = visitor.get()) {
        if (shocked->SkeletonMeshRenderer)
            shocked->SkeletonMeshRenderer->gameObject().setLayer(running->skeletonLayer);
        if (shocked->animator)
            shocked->animator->SetBool(engine::BodyParameter::Electrocute, false);
        if (shocked->electorcuteParticle) shocked->electorcuteParticle->Stop();
    }
    // Erased last, because the saved layer is read from the record above. From here on IsShocking
    // lets the visitor be shocked again.
    shocks_.erase(running);
}
