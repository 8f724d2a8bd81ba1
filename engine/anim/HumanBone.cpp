/*
 * Answers lookups about the humanoid bones from one constant table, indexed by the enum value.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace engine {

namespace {

struct BoneInfo {
    std::string_view name;
    HumanBone parent;
    bool hasBody;
};

// Rows must stay in HumanBone order. A bone added to the enum without a row here would still
// compile, and the last entry would have an empty name and Hips as its parent.
constexpr std::array<BoneInfo, kHumanBoneCount> kBones = {{
    {"Hips", HumanBone::Count, true},
    {"Spine", HumanBone::Hips, true},
    {"Chest", HumanBone::Spine, true},
    {"Head", HumanBone::Chest, true},
    {"LeftUpperArm", HumanBone::Chest, true},
    {"LeftLowerArm", HumanBone::LeftUpperArm, true},
    {"LeftHand", HumanBone::LeftLowerArm, false},
    {"RightUpperArm", HumanBone::Chest, true},
    {"RightLowerArm", HumanBone::RightUpperArm, true},
    {"RightHand", HumanBone::RightLowerArm, false},
    {"LeftUpperLeg", HumanBone::Hips, true},
    {"LeftLowerLeg", HumanBone::LeftUpperLeg, true},
    {"LeftFoot", HumanBone::LeftLowerLeg, false},
    {"RightUpperLeg", HumanBone::Hips, true},
    {"RightLowerLeg", HumanBone::RightUpperLeg, true},
    {"RightFoot", HumanBone::RightLowerLeg, false},
}};

}  // namespace

// The bone must be a real one; Count would index past the end of the table.
std::string_view HumanBoneName(HumanBone bone) {
    return kBones[Index(bone)].name;
}

HumanBone HumanBoneParent(HumanBone bone) {
    return kBones[Index(bone)].parent;
}

bool HumanBoneHasBody(HumanBone bone) {
    return kBones[Index(bone)].hasBody;
}

}  // namespace engine
