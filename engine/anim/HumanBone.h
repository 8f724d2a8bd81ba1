#pragma once

#include <string_view>

namespace engine {

// The bones of a humanoid body, parents before children.
enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

constexpr int Index(HumanBone bone) {
    return static_cast<int>(bone);
}

// The name the bone's object carries, e.g. "LeftUpperArm".
std::string_view HumanBoneName(HumanBone bone);
// HumanBone::Count for the hips, whose parent is the body's root.
HumanBone HumanBoneParent(HumanBone bone);
// Hands and feet ride on the body of their parent bone.
bool HumanBoneHasBody(HumanBone bone);

}  // namespace engine
