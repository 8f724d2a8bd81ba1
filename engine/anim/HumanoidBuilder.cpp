/*
 * Assembles a humanoid from bone objects, physics parts and animation components. BuildBody makes
 * the root with its own body and capsule, then hands the skeleton from BuildSkeleton to
 * AddRagdoll. Both of these walk the bones in enum order and rely on parents coming before
 * children. HumanoidProportions supplies the positions, shapes, masses and joint limits, so the
 * same proportions should go to both calls.
 */
#include "engine/anim/HumanoidBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidController.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RagdollBone.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Copies only the fields that the shape's kind uses; a sphere's size or height, for instance, is
// ignored.
void AddCollider(GameObject& bone, const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto* box = bone.AddComponent<BoxCollider>();
            box->setCenter(shape.center);
            box->setSize(shape.size);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            auto* sphere = bone.AddComponent<SphereCollider>();
            sphere->setCenter(shape.center);
            sphere->setRadius(shape.radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            auto* capsule = bone.AddComponent<CapsuleCollider>();
            capsule->setCenter(shape.center);
            capsule->setRadius(shape.radius);
            capsule->setHeight(shape.height);
            capsule->setDirection(shape.direction);
            break;
        }
    }
}

}  // namespace

HumanoidSkeleton HumanoidBuilder::BuildSkeleton(Transform& root, const HumanoidProportions& body) {
    HumanoidSkeleton skeleton;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        HumanBone parent = HumanBoneParent(bone);
        // The parent's slot is already filled because its enum value is lower. Hips has Count as
        // its parent and hangs from the root.
        Transform* parentTransform = parent == HumanBone::Count ? &root : skeleton[parent];
        GameObject* object = GameObject::Create(std::string(HumanBoneName(bone)), parentTransform);
        object->transform().setLocalPosition(body.LocalPosition(bone));
        skeleton.bones[i] = &object->transform();
    }
    return skeleton;
}

Ragdoll* HumanoidBuilder::AddRagdoll(Transform& root, const HumanoidSkeleton& skeleton,
                                     const HumanoidProportions& body) {
    Ragdoll* ragdoll = root.gameObject().AddComponent<Ragdoll>();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        Transform* transform = skeleton[bone];
        // Hands and feet get no body of their own, and a bone absent from the skeleton is skipped.
        // A child of an absent bone still gets a body and collider, but no joint.
        if (!HumanBoneHasBody(bone) || transform == nullptr) continue;
        GameObject& object = transform->gameObject();
        object.setLayer(kBoneLayer);
        Rigidbody* rigidbody = object.AddComponent<Rigidbody>();
        rigidbody->setMass(body.Mass(bone));
        // While kinematic, the body follows its bone's transform instead of being moved by forces.
        rigidbody->setIsKinematic(true);
        AddCollider(object, body.Shape(bone));
        HumanBone parent = HumanBoneParent(bone);
        if (parent != HumanBone::Count && skeleton[parent] != nullptr) {
            HumanJointSpec spec = body.Joint(bone);
            Joint* joint = object.AddComponent<Joint>();
            // Switched off before it is configured, so the joint does not act on a body that the
            // animation still poses.
            joint->setEnabled(false);
            joint->type = spec.type;
            // The parent's Rigidbody was added in an earlier pass of this loop, since a bone with
            // a body has a parent that also has one.
            joint->connectedBody = skeleton[parent]->gameObject().GetComponent<Rigidbody>();
            joint->axis = spec.axis;
            joint->secondaryAxis = spec.secondaryAxis;
            joint->lowLimit = spec.lowLimit;
            joint->highLimit = spec.highLimit;
            joint->swing1Limit = spec.swing1Limit;
            joint->swing2Limit = spec.swing2Limit;
            joint->twistLimit = spec.twistLimit;
            // Taken after the connected body and the axes are set, as the rest pose relates the
            // two bodies.
            joint->CaptureRestPose();
        }
        RagdollBone* handler = object.AddComponent<RagdollBone>();
        handler->bone = bone;
        handler->ragdoll = ragdoll;
    }
    // The handlers exist only now; let the ragdoll see them.
    ragdoll->RefreshBones();
    return ragdoll;
}

GameObject* HumanoidBuilder::BuildBody(const std::string& name, Transform* parent,
                                       const HumanoidProportions& body) {
    GameObject* root = GameObject::Create(name, parent);
    Rigidbody* rigidbody = root->AddComponent<Rigidbody>();
    rigidbody->setMass(body.mass);
    // Rotation about y stays free, so the body can turn but not tip over.
    rigidbody->setConstraints(RigidbodyConstraints::FreezeRotationX |
                              RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->setHeight(body.height);
    capsule->setRadius(0.11f * body.height);
    // Half the height up puts the capsule's lower end at the root, where the feet are. A 1.75 m
    // body gets its centre at 0.875 and a radius of about 0.19.
    capsule->setCenter({0, body.height * 0.5f, 0});
    capsule->setFriction(0.1f);
    // Has to come before AddRagdoll, which puts its components on these bones.
    HumanoidSkeleton skeleton = BuildSkeleton(root->transform(), body);
    root->AddComponent<Animator>(std::make_unique<HumanoidController>());
    AddRagdoll(root->transform(), skeleton, body);
    root->AddComponent<RigidbodyMover>();
    return root;
}

}  // namespace engine
