#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {

// One rigid piece of a skinned mesh: a primitive held by a bone at a pose relative to it.
// `colorProperty` names the colour of the slot's material that the piece wears ("_SkinTone" for
// skin, "_PupilColor" for a pupil), so one material can colour many pieces differently.
struct SkinnedPart {
    std::string name;
    PrimitiveType primitive = PrimitiveType::Sphere;
    int bone = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int materialSlot = 0;
    std::string colorProperty = "_Color";
};

// What a blend shape at weight 100 does to one part: move it, add to its scale and turn it.
// Lower weights do that fraction; several shapes add up.
struct BlendShapeDelta {
    int part = 0;
    Vector3 position;
    Vector3 scale;
    Vector3 eulerAngles;
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeDelta> deltas;
};

// A part's pose relative to its bone after the blend shapes.
struct PartPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 Matrix() const { return Matrix4x4::TRS(position, rotation, scale); }
};

// A character mesh made of primitives on bones, with named blend shapes. Shared between the
// renderers that draw it; each renderer has its own bones and weights.
class SkinnedMesh : public Object {
public:
    explicit SkinnedMesh(std::string name = "SkinnedMesh") : Object(std::move(name)) {}
    // A mesh the current World keeps while anything refers to it.
    static SkinnedMesh* Create(std::string name);

    // The bone names the parts' bone indices stand for, for builders that make the skeleton.
    std::vector<std::string> boneNames;
    std::vector<SkinnedPart> parts;
    std::vector<BlendShape> blendShapes;
    // Around every part in the rest pose, in the space of the root bone.
    Bounds bounds;

    int AddPart(SkinnedPart part);
    int AddBlendShape(std::string name, std::vector<BlendShapeDelta> deltas);
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // "" for an index out of range.
    const std::string& GetBlendShapeName(int index) const;
    // -1 when there is no shape of that name.
    int GetBlendShapeIndex(std::string_view name) const;

    // Every part's pose for the given weights (0–100, by shape index; missing ones are 0).
    void Pose(const std::vector<float>& weights, std::vector<PartPose>& poses) const;
};

}  // namespace engine
