#pragma once

#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMesh.h"

// One primitive of a body or clothing mesh, held by a bone by name (none: the renderer's own
// transform, for pieces that ride on one bone) and coloured by a property of its material.
struct RigPart {
    std::string name;
    engine::PrimitiveType primitive = engine::PrimitiveType::Sphere;
    const char* bone = nullptr;
    engine::Vector3 position;
    engine::Vector3 scale = engine::Vector3::one();
    const char* color = "_Color_1";
    int materialSlot = 0;
    engine::Vector3 euler;
};

// Writes parts into a SkinnedMesh, naming bones as it goes: a piece's bone list holds only the
// bones its parts use.
class RigParts {
public:
    // Around a standing body and anything it wears, in the root's space.
    static constexpr engine::Bounds kBodyBounds{{0, 0.95f, 0}, {1.3f, 2.1f, 0.9f}};

    RigParts(engine::SkinnedMesh& mesh, std::vector<std::string> boneNames = {});

    int Add(const RigPart& part);
    // "<name>Left" as given, "<name>Right" on the other bone; mirrored across x unless told.
    void Pair(RigPart left, const char* leftBone, const char* rightBone, bool mirror = true);

    // The transforms under `root` named like the mesh's bones.
    static std::vector<engine::Ref<engine::Transform>> BonesOf(const engine::SkinnedMesh& mesh,
                                                               engine::Transform& root);

private:
    int BoneIndex(const char* bone);
    engine::SkinnedMesh& mesh_;
};
