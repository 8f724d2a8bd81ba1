/*
 * Update reads the input, turns the view and, when there is no dynamic Rigidbody, walks the
 * transform itself. With a dynamic one, FixedUpdate drives the body's velocity instead, using the
 * move vector and yaw left by the latest Update. Both paths ease velocity_ towards the same ground
 * velocity, and the test on the body keeps them from both moving the player. Walking can cast rays
 * against blockingLayers, which shorten a step or turn it along a wall.
 */
#include "engine/anim/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/FirstPersonInput.h"
#include "engine/anim/KeyboardMouseAxes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

FirstPersonController::FirstPersonController() : axes(std::make_shared<KeyboardMouseAxes>()) {}

void FirstPersonController::Start() {
    yaw_ = transform().eulerAngles().y;
    // DeltaAngle makes the angle signed, so a pivot at 350 degrees starts as -10 and fits the
    // range from minPitch to maxPitch.
    if (cameraPivot) pitch_ = Mathf::DeltaAngle(0.0f, cameraPivot->localEulerAngles().x);
}

void FirstPersonController::ReadInput() {
    move_ = Vector3::zero();
    look_ = Vector2::zero();
    FirstPersonInput* input = GetComponent<FirstPersonInput>();
    bool onScreen = input != nullptr && input->UseMobileInput();
    if (onScreen) {
        move_ = input->MoveInput();
        look_ = input->LookInput() * touchLookSensitivity;
    }
    if (axes) {
        move_ = move_ + Vector3{axes->GetAxis("Horizontal"), 0.0f, axes->GetAxis("Vertical")};
        // Mouse axes already give the movement of this frame, so they are not scaled by time. A
        // held stick is a rate: at full tilt, 140 degrees a second over 0.02 s turns 2.8 degrees.
        look_ = look_ +
                Vector2{axes->GetAxis("Mouse X"), axes->GetAxis("Mouse Y")} * mouseLookSensitivity +
                Vector2{axes->GetAxis("Look X"), axes->GetAxis("Look Y")} *
                    (stickLookSpeed * Time::deltaTime());
    }
    move_.y = 0.0f;
    // Two keys held together give (1, 0, 1), of length 1.41, which is cut to 1 so diagonals are no
    // faster; a half-pushed stick stays slower.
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
    if (body == nullptr || body->isKinematic()) Walk(Time::deltaTime());
}

void FirstPersonController::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || body->isKinematic()) return;
    velocity_ = Vector3::MoveTowards(velocity_, GroundVelocity(), acceleration * Time::deltaTime());
    // The vertical speed is left to physics, so gravity and falls carry on while walking.
    body->setVelocity({velocity_.x, body->velocity().y, velocity_.z});
}

void FirstPersonController::Walk(float deltaTime) {
    velocity_ = Vector3::MoveTowards(velocity_, GroundVelocity(), acceleration * deltaTime);
    Vector3 step = velocity_ * deltaTime;
    if (step.sqrMagnitude() < 1e-12f) return;
    Vector3 moved = blockingLayers != 0 ? Slide(step) : step;
    transform().setPosition(transform().position() + moved);
    // Pressing into a wall builds no speed that would carry on once the stick lets go.
    if (deltaTime > 0.0f) velocity_ = moved / deltaTime;
}

Vector3 FirstPersonController::Slide(Vector3 step) {
    Vector3 moved;
    // Sliding along one wall can run into another, as in a corner, so up to three contacts are
    // followed; what remains after the third is dropped.
    for (int contact = 0; contact < 3 && step.sqrMagnitude() > 1e-12f; ++contact) {
        float length = step.magnitude();
        Vector3 direction = step / length;
        Vector3 normal;
        float free = FreeDistance(direction, length, normal);
        // FreeDistance sets the normal only when something shortens the step, so this return must
        // come before the normal is used.
        if (free >= length) return moved + step;
        moved = moved + direction * free;
        // What is left of the step, along the wall.
        Vector3 rest = direction * (length - free);
        // Takes out the part heading into the wall: a rest of (0.1, 0, 0.1) against normal (-1, 0,
        // 0) leaves (0, 0, 0.1).
        step = rest - normal * Vector3::Dot(rest, normal);
    }
    return moved;
}

float FirstPersonController::FreeDistance(Vector3 direction, float wanted, Vector3& normal) const {
    constexpr float kSkin = 0.02f;  // kept between the body and a wall, so rays never start inside
    constexpr float kRayHeights[] = {0.3f, 1.0f};  // knee and chest, above the feet
    constexpr float kSideFractions[] = {0.0f, -0.7f, 0.7f};
    Vector3 side = Vector3::Cross(Vector3::up(), direction);
    float free = wanted;
    for (float height : kRayHeights) {
        // Rays start on the centre line and at 0.7 of the radius to each side, where the round
        // outline reaches less far forward: with radius 0.3, 0.3 at the centre and about 0.214 at
        // the sides.
        for (float fraction : kSideFractions) {
            // Where the body's outline is along `direction` at this offset from its centre.
            float reach = radius * std::sqrt(1.0f - fraction * fraction);
            Vector3 origin =
                transform().position() + Vector3{0, height, 0} + side * (radius * fraction);
            RaycastHit hit;
            if (!Physics::Raycast(origin, direction, hit, reach + wanted + kSkin, blockingLayers))
                continue;
            // A centre ray hitting at 0.5 with radius 0.3 leaves 0.18 to move. A body already
            // closer than the skin gets 0, not a push back.
            float clear = std::max(0.0f, hit.distance - reach - kSkin);
            if (clear >= free) continue;
            free = clear;
            // Flattened so that a sloping face turns the step sideways but never up or down.
            normal = Vector3{hit.normal.x, 0.0f, hit.normal.z}.normalized();
        }
    }
    return free;
}

}  // namespace engine
