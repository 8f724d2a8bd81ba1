#include "game/props/BaseballBat.h"

#include "game/visitors/Blow.h"

// Flying into the visitor being inspected, it lands as a blow.
void BaseballBat::OnCollisionEnter(const engine::Collision& collision) {
    if (!Blow::Lands(collision, canDamage, *this, hitSound.get())) return;
    if (Blow::InspectedVisitor(collision) != nullptr) Blow::AngerCurrentVisitor();
}
