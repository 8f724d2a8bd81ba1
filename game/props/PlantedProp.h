#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/Layers.h"
#include "game/props/UsableProp.h"

class PlayerInteraction;
class Visitor;

// A prop the player puts on the visitor being inspected, the bomb and the jet pack. While it is
// held it looks where the player looks five times a second and lights the use button up for a
// visitor that can carry it; used, it leaves the hand, settles on the visitor's mount in half a
// second, and then does its work (Planted).
class PlantedProp : public UsableProp {
public:
    engine::Ref<Visitor> visitor;  // found in sight by the last check
    // The collider that carries the Visitor itself: the body's own capsule.
    int layerMask = Layers::Mask(Layers::VisitorBody);
    float range = 6.0f;
    float raycastInterval = 0.2f;
    float nextRaycastTime = 0.0f;

    static constexpr float kPlaceSeconds = 0.5f;

    bool IsUsableWithButton() override { return false; }
    void Use() override { Activate(); }
    void Update() override;

    // Only a visitor standing at the counter, being inspected and not decided, with nothing on
    // its mount yet: a decided visitor would be stopped on its way out for good, and a second
    // prop would leave with the body when it goes back to the pool.
    static bool CanCarry(const Visitor& candidate);

protected:
    // Onto the remembered visitor's mount at the local pose, out of the player's hand; false
    // (and nothing happens) when that visitor cannot carry it any more.
    bool PlantOn(engine::Vector3 localPosition, engine::Vector3 localEuler);
    virtual void Planted(Visitor& carrier) = 0;
    // Off the visitor: it hangs where it is until it goes back to its place.
    void Release();

private:
    void SightCheck();
    static PlayerInteraction* Player();
};
