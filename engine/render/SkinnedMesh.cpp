/*
 * Stores a mesh as rigid parts plus blend shapes and works out where each part sits for a set of
 * weights. AddPart and AddBlendShape return list indices, and deltas and weights refer to their
 * targets by those indices, so reordering either list would break the links.
 */
#include "engine/render/SkinnedMesh.h"

#include "engine/render/RenderSystem.h"

namespace engine {

SkinnedMesh* SkinnedMesh::Create(std::string name) {
    return RenderSystem::Current().Adopt(std::make_unique<SkinnedMesh>(std::move(name)));
}

int SkinnedMesh::AddPart(SkinnedPart part) {
    parts.push_back(std::move(part));
    return static_cast<int>(parts.size()) - 1;
}

int SkinnedMesh::AddBlendShape(std::string name, std::vector<BlendShapeDelta> deltas) {
    blendShapes.push_back({std::move(name), std::move(deltas)});
    return static_cast<int>(blendShapes.size()) - 1;
}

const std::string& SkinnedMesh::GetBlendShapeName(int index) const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    return index >= 0 && index < blendShapeCount() ? blendShapes[index].name : none;
}

int SkinnedMesh::GetBlendShapeIndex(std::string_view name) const {
    for (int i = 0; i < blendShapeCount(); ++i) {
        if (blendShapes[i].name == name) return i;
    }
    return -1;
}

void SkinnedMesh::Pose(const std::vector<float>& weights, std::vector<PartPose>& poses) const {
    poses.resize(parts.size());
    // Turns are summed as Euler angles and applied once at the end, so several shapes can turn one
    // part: 20 at weight 50 and 10 at weight 100 add up to 20.
    std::vector<Vector3> turns(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        poses[i] = {parts[i].position, parts[i].rotation, parts[i].scale};
    for (size_t shape = 0; shape < blendShapes.size() && shape < weights.size(); ++shape) {
        // Not clamped: weight 150 applies 1.5 times the delta and a negative weight reverses it.
        float w = weights[shape] / 100.0f;
        if (w == 0.0f) continue;
        for (const BlendShapeDelta& delta : blendShapes[shape].deltas) {
            // A delta naming a part the mesh lacks is skipped, which keeps the indexing below in
            // range.
            if (delta.part < 0 || delta.part >= static_cast<int>(parts.size())) continue;
            PartPose& pose = poses[delta.part];
            pose.position += delta.position * w;
            // Scale is added, not multiplied: 1 with a delta of 0.4 at weight 50 gives 1.2.
            pose.scale += delta.scale * w;
            turns[delta.part] += delta.eulerAngles * w;
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (turns[i].sqrMagnitude() > 0.0f)
            poses[i].rotation = poses[i].rotation * Quaternion::Euler(turns[i]);
    }
}

}  // namespace engine
