/*
 * Adds primitives to a skinned mesh, turning bone names into indices, and later finds the
 * transforms for those names in the same order.
 */
#include "scenes/game/outfits/RigParts.h"

using namespace engine;

RigParts::RigParts(SkinnedMesh& mesh, std::vector<std::string> boneNames) : mesh_(mesh) {
    mesh_.boneNames = std::move(boneNames);
}

// A null bone gives index 0 without adding a name, so a rigid piece keeps an empty bone list.
int RigParts::BoneIndex(const char* bone) {
    if (bone == nullptr) return 0;
    for (size_t i = 0; i < mesh_.boneNames.size(); ++i) {
        if (mesh_.boneNames[i] == bone) return static_cast<int>(i);
    }
    mesh_.boneNames.emplace_back(bone);
    return static_cast<int>(mesh_.boneNames.size()) - 1;
}

int RigParts::Add(const RigPart& part) {
    return mesh_.AddPart({part.name, part.primitive, BoneIndex(part.bone), part.position,
                          Quaternion::Euler(part.euler), part.scale, part.materialSlot,
                          part.color});
}

void RigParts::Pair(RigPart left, const char* leftBone, const char* rightBone, bool mirror) {
    RigPart right = left;
    left.name += "Left";
    left.bone = leftBone;
    Add(left);
    right.name += "Right";
    right.bone = rightBone;
    if (mirror) {
        // Reflecting across x flips the turns about y and z but keeps the one about x.
        right.position.x = -right.position.x;
        right.euler.y = -right.euler.y;
        right.euler.z = -right.euler.z;
    }
    Add(right);
}

std::vector<Ref<Transform>> RigParts::BonesOf(const SkinnedMesh& mesh, Transform& root) {
    std::vector<Ref<Transform>> bones;
    // One entry a name, in order, because parts refer to bones by index.
    for (const std::string& name : mesh.boneNames)
        bones.emplace_back(root.FindDeep(name));
    return bones;
}
