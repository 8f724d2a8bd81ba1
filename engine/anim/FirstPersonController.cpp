#include "engine/anim/FirstPersonController.h"

#include "engine/anim/FirstPersonInput.h"
#include "engine/anim/KeyboardMouseAxes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

FirstPersonController::FirstPersonController() : axes(std::make_shared<KeyboardMouseAxes>()) {}

void FirstPersonController::Start() {
    yaw_ = transform().eulerAngles().y;
    if (cameraPivot) pitch_ = Mathf::DeltaAngle(0.0f, cameraPivot->localEulerAngles().x);
}

void FirstPersonController::ReadInput() {
    FirstPersonInput* input = GetComponent<FirstPersonInput>();
    if (input != nullptr && input->UseMobileInput()) {
        move_ = input->MoveInput();
        Vector2 drag = input->LookInput();
        look_ = drag * touchLookSensitivity;
    } else if (axes) {
        move_ = {axes->GetAxis("Horizontal"), 0.0f, axes->GetAxis("Vertical")};
        look_ = Vector2{axes->GetAxis("Mouse X"), axes->GetAxis("Mouse Y")} * mouseLookSensitivity;
    } else {
        move_ = Vector3::zero();
        look_ = Vector2::zero();
    }
    move_.y = 0.0f;
    move_ = Vector3::ClampMagnitude(move_, 1.0f);
}

void FirstPersonController::Look() {
    yaw_ = Mathf::Repeat(yaw_ + look_.x, 360.0f);
    // Moving the pointer up looks up, which is a negative pitch.
    pitch_ = Mathf::Clamp(pitch_ - look_.y, minPitch, maxPitch);
    transform().setRotation(Quaternion::Euler(0.0f, yaw_, 0.0f));
    if (cameraPivot) cameraPivot->setLocalRotation(Quaternion::Euler(pitch_, 0.0f, 0.0f));
}

Vector3 FirstPersonController::GroundVelocity() const {
    Quaternion heading = Quaternion::Euler(0.0f, yaw_, 0.0f);
    return heading * move_ * moveSpeed;
}

void FirstPersonController::Update() {
    ReadInput();
    Look();
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || body->isKinematic())
        transform().setPosition(transform().position() + GroundVelocity() * Time::deltaTime());
}

void FirstPersonController::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || body->isKinematic()) return;
    Vector3 velocity = GroundVelocity();
    body->setVelocity({velocity.x, body->velocity().y, velocity.z});
}

}  // namespace engine
