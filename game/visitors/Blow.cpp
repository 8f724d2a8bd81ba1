/*
 * Filters raw physics contacts into blows and applies their effects. Lands decides whether a touch
 * counts and shuts the caller's gate; the other functions, each usable on its own, push the
 * touched body, look up an inspected visitor or anger the current one. No state is kept here: the
 * gate flag belongs to the caller.
 */
#include "game/visitors/Blow.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/Gate.h"
#include "game/Layers.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

bool Blow::Lands(const engine::Collision& contact, bool& canDamage, engine::Object& owner,
                 engine::AudioClip* sound) {
    if (contact.gameObject == nullptr || contact.gameObject->layer() != Layers::VisitorBones ||
        !canDamage)
        return false;
    // Shut before the sound plays, so further contacts of the same swing fail the canDamage test
    // above.
    CloseGate(canDamage, kPause, owner, GateClock::RealTime);
    SoundManager::PlaySfx(sound);
    return true;
}

bool Blow::PushBack(const engine::Collision& contact, float push) {
    if (contact.rigidbody == nullptr || contact.contactCount() == 0) return false;
    // A positive push acts along the negated normal; as an impulse, it moves heavier bodies less.
    contact.rigidbody->AddForce(contact.GetContact(0).normal * -push, engine::ForceMode::Impulse);
    return true;
}

Visitor* Blow::InspectedVisitor(const engine::Collision& contact) {
    Visitor* visitor = Visitor::OfBone(contact.collider);
    return visitor != nullptr && visitor->visitorState == VisitorState::Checking ? visitor
                                                                                 : nullptr;
}

void Blow::AngerCurrentVisitor() {
    GameManager* game = GameManager::instance.get();
    if (Visitor* current = game ? game->currentVisitor.get() : nullptr)
        current->AngryCountIncrease();
}
