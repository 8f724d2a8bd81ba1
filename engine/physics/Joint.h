#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
class PhysicsWorld;
}  // namespace physics_detail

enum class JointType {
    Hinge,  // turns about `axis` between lowLimit and highLimit
    Cone,   // twists about `axis` and swings within an elliptic cone (ragdoll shoulders, hips)
};

// Joins the Rigidbody on this object to `connectedBody` at `anchor`. The limits are measured
// from the rest pose: the relative pose of the two bodies when CaptureRestPose ran (at the first
// connection when nobody called it). Settings are read when the joint connects; change them
// while it is disabled.
class Joint final : public Component {
public:
    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    JointType type = JointType::Cone;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                         // in this object's space
    Vector3 axis = Vector3::right();        // hinge axis, or the cone's twist axis
    Vector3 secondaryAxis = Vector3::up();  // the cone's first swing direction
    float lowLimit = -45.0f;                // hinge, degrees
    float highLimit = 45.0f;
    float swing1Limit = 30.0f;     // cone: about axis × secondaryAxis, degrees
    float swing2Limit = 30.0f;     // cone: about secondaryAxis
    float twistLimit = 20.0f;      // cone: either way about axis
    bool enableCollision = false;  // whether the two bodies still touch each other

    void CaptureRestPose();
    bool hasRestPose() const { return hasRestPose_; }
    Vector3 restPosition() const { return restPosition_; }
    Quaternion restRotation() const { return restRotation_; }
    bool isConnected() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::JointRecord* record_ = nullptr;
    bool hasRestPose_ = false;
    Vector3 restPosition_;  // this object in the connected body's object space
    Quaternion restRotation_;
};

}  // namespace engine
