#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class FirstPersonInput;
class InputAxes;
class Transform;

// Moves and turns the player. Its vectors come from the FirstPersonInput on the same object
// while that says the on-screen controls are in use, added to the axes "Horizontal", "Vertical",
// "Mouse X", "Mouse Y", "Look X" and "Look Y" (keyboard, mouse, a controller's sticks);
// otherwise from the axes alone.
// Looking turns this object about the world's up axis and pitches `cameraPivot`. Moving goes
// along the ground in the facing direction, speeding up and slowing down at `acceleration`:
// through the object's Rigidbody when it has a dynamic one, otherwise by moving the transform
// every frame (smooth at any frame rate), sliding along the colliders of `blockingLayers`.
class FirstPersonController : public Behaviour {
public:
    FirstPersonController();

    float moveSpeed = 2.5f;  // m/s at full stick
    // m/s², both ways: full speed in a tenth of a second and a stop as quick, so the walk feels
    // direct rather than skating.
    float acceleration = 25.0f;
    float radius = 0.3f;     // of the body, against blocking colliders
    int blockingLayers = 0;  // colliders on these layers stop the walk; 0 walks through all
    float touchLookSensitivity = 0.15f;  // degrees per pixel dragged on the look pad
    float mouseLookSensitivity = 2.0f;   // degrees per unit of "Mouse X/Y"
    float stickLookSpeed = 140.0f;       // degrees a second at full "Look X/Y" (right stick)
    float minPitch = -80.0f;             // looking up
    float maxPitch = 80.0f;              // looking down
    Ref<Transform> cameraPivot;
    std::shared_ptr<InputAxes> axes;  // keyboard and mouse unless replaced

    Vector3 moveVector() const { return move_; }
    Vector3 velocity() const { return velocity_; }
    Vector2 lookVector() const { return look_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadInput();
    void Look();
    Vector3 GroundVelocity() const;
    void Walk(float deltaTime);
    // The part of a step along the ground that keeps `radius` clear of blocking colliders,
    // sliding along what it meets.
    Vector3 Slide(Vector3 step);
    // Free distance along `direction` before the body touches a blocking collider.
    float FreeDistance(Vector3 direction, float wanted, Vector3& normal) const;

    Vector3 move_;
    Vector3 velocity_;
    Vector2 look_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace engine
