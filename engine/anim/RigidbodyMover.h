#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;

// Walks a body over the ground towards a point at a walking speed, turning it to face the way
// it goes, or turns it to a given facing. It drives the Rigidbody on its own object every fixed
// step: the horizontal velocity of a dynamic body (gravity keeps the vertical one), or moves of
// a kinematic one. Frozen axes of the body are respected.
class RigidbodyMover : public Behaviour {
public:
    float walkSpeed = 1.2f;        // m/s
    float turnSpeed = 360.0f;      // degrees/s
    float arriveDistance = 0.05f;  // it stops by itself this close to the point

    // Walk towards the point until Stop, or until it is reached.
    void MoveTowards(Vector3 worldPosition);
    // Turn to face this horizontal direction (until reached).
    void SetFacingDirection(Vector3 direction);
    // No more movement: world and local movement directions are zero, the walk brakes.
    void Stop();

    bool isMoving() const { return moving_; }
    Vector3 worldMoveDirection() const { return worldDirection_; }
    Vector3 localMoveDirection() const;

    void FixedUpdate() override;

private:
    Rigidbody* body() const;
    void Walk(Rigidbody& body, float dt);
    void Turn(Rigidbody& body, float dt);

    bool moving_ = false;
    bool braking_ = false;
    bool hasFacing_ = false;
    Vector3 target_;
    Vector3 worldDirection_;
    Vector3 facing_;
};

}  // namespace engine
