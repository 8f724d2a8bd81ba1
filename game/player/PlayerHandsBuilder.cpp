/*
 * Creates an inactive "Hands" object under the camera, fills in its PlayerHands and switches it on
 * last. BuildHand makes one hand as a chain of rig, forearm and bone, with the animator on the
 * rig. Build then adds the grab point and the pose markers, and passes both hands to the dresser
 * while the object is still inactive.
 */
#include "game/player/PlayerHandsBuilder.h"

#include <memory>

#include "engine/anim/HandController.h"
#include "engine/core/ChildAt.h"
#include "engine/core/GameObject.h"

using engine::ChildAt;
using engine::GameObject;
using engine::HandSide;
using engine::Transform;
using engine::Vector3;

namespace {

struct HandSpec {
    const char* name;
    HandSide side;
    Vector3 position;  // the rig where the scene is built; Start hides it
    Vector3 euler;
};

constexpr HandSpec kRight{.name = "RHand Rig",
                          .side = HandSide::Right,
                          .position = {0.3f, -0.29f, 0.44f},
                          .euler = {4, -10, 0}};
constexpr HandSpec kLeft{.name = "LHand Rig",
                         .side = HandSide::Left,
                         .position = {-0.3f, -0.29f, 0.44f},
                         .euler = {4, 10, 0}};
constexpr float kWrist = 0.19f;
constexpr Vector3 kGrabPoint{0, 0.02f, 0.09f};
constexpr Vector3 kFistPoint{0, 0, 0.08f};

PlayerHands::Hand BuildHand(Transform& hands, const HandSpec& spec) {
    Transform& rig = ChildAt(spec.name, hands, spec.position, spec.euler);
    Transform& forearm = ChildAt("Forearm", rig, {});
    Transform& bone = ChildAt("Hand", forearm, {0, 0, kWrist});
    ChildAt(spec.side == HandSide::Right ? "RPunchCollider" : "LPunchCollider", bone, kFistPoint);
    auto* animator = rig.gameObject().AddComponent<engine::Animator>(
        std::make_unique<engine::HandController>(spec.side));
    return {.animator = animator, .forearm = &forearm, .bone = &bone};
}

}  // namespace

PlayerHands& PlayerHandsBuilder::Build(Transform& camera, const Dresser& dress) {
    GameObject* holder = GameObject::Create("Hands", &camera);
    holder->SetActive(false);  // wired first, so that it wakes up complete
    auto* hands = holder->AddComponent<PlayerHands>();
    hands->right = BuildHand(holder->transform(), kRight);
    hands->left = BuildHand(holder->transform(), kLeft);
    // With the bone unturned, a held item sits at z 0.28 from the forearm: 0.19 for the wrist plus
    // 0.09 for the grab point.
    hands->grabPoint = &ChildAt("Grab Point", *hands->right.bone, kGrabPoint);
    for (const HandPose& pose : HandPoseTable()) {
        PlayerHands::Hand& hand = pose.side == HandSide::Left ? hands->left : hands->right;
        // A bone marker must share the bone's parent, since poses copy local values; rig and aim
        // markers go beside the rigs.
        Transform& parent = pose.part == HandPart::Bone ? *hand.forearm : holder->transform();
        std::string name = std::string(pose.name) + (pose.side == HandSide::Left ? " L" : " R");
        // The marker keeps a pointer to its row, so the pose table has to outlive the hands.
        hands->markers.push_back(
            {.pose = &pose, .point = &ChildAt(name.c_str(), parent, pose.position, pose.euler)});
    }
    if (dress) {
        dress(hands->right, HandSide::Right);
        dress(hands->left, HandSide::Left);
    }
    holder->SetActive(true);
    return *hands;
}
