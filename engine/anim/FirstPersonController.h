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
// while that says the on-screen controls are in use; otherwise from the axes "Horizontal",
// "Vertical", "Mouse X" and "Mouse Y". Looking turns this object about the world's up axis and
// pitches `cameraPivot`; moving goes along the ground in the facing direction, through the
// object's Rigidbody when it has a dynamic one.
class FirstPersonController : public Behaviour {
public:
    FirstPersonController();

    float moveSpeed = 2.5f;              // m/s at full stick
    float touchLookSensitivity = 0.15f;  // degrees per pixel dragged on the look pad
    float mouseLookSensitivity = 2.0f;   // degrees per unit of "Mouse X/Y"
    float minPitch = -80.0f;             // looking up
    float maxPitch = 80.0f;              // looking down
    Ref<Transform> cameraPivot;
    std::shared_ptr<InputAxes> axes;  // keyboard and mouse unless replaced

    Vector3 moveVector() const { return move_; }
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

    Vector3 move_;
    Vector2 look_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace engine
