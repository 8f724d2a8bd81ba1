/*
 * Combines a shared mesh with one renderer's own weights and bones to place the parts in the
 * world. PartMatrices asks the mesh for the posed parts and hangs each on the transform that
 * BoneOf picks, and NearestAnchor searches the result. A missing mesh is allowed: it yields no
 * matrices and no anchor.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <limits>

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!sharedMesh || index < 0 || index >= sharedMesh->blendShapeCount()) return;
    // The list grows only as far as the highest index set, so it may be shorter than the mesh's
    // shape list. Setting index 3 on an empty list makes four entries, the first three 0.
    if (index >= static_cast<int>(weights_.size())) weights_.resize(index + 1, 0.0f);
    weights_[index] = weight;
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (localBounds_) return *localBounds_;
    return sharedMesh ? sharedMesh->bounds : Bounds();
}

Transform& SkinnedMeshRenderer::BoneOf(const SkinnedPart& part) const {
    if (part.bone >= 0 && part.bone < static_cast<int>(bones.size())) {
        // A slot within range can still hold an empty reference, which falls through to the root
        // bone.
        if (Transform* bone = bones[part.bone].get()) return *bone;
    }
    if (Transform* root = rootBone.get()) return *root;
    return transform();
}

void SkinnedMeshRenderer::PartMatrices(std::vector<Matrix4x4>& matrices) const {
    matrices.clear();
    if (!sharedMesh) return;
    std::vector<PartPose> poses;
    sharedMesh->Pose(weights_, poses);
    matrices.reserve(poses.size());
    for (size_t i = 0; i < poses.size(); ++i)
        matrices.push_back(BoneOf(sharedMesh->parts[i]).localToWorldMatrix() * poses[i].Matrix());
}

Bounds SkinnedMeshRenderer::bounds() const {
    // The box follows only this one transform; moving other bones or changing weights does not
    // resize it.
    const Transform& space = rootBone ? *rootBone : transform();
    return localBounds().Transformed(space.localToWorldMatrix());
}

bool SkinnedMeshRenderer::NearestAnchor(Vector3 point, Transform*& anchor, float& distance) const {
    if (!sharedMesh || sharedMesh->parts.empty()) return false;
    std::vector<Matrix4x4> matrices;
    PartMatrices(matrices);
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < matrices.size(); ++i) {
        const Mesh* mesh = Mesh::Primitive(sharedMesh->parts[i].primitive);
        Bounds world = mesh->bounds().Transformed(matrices[i]);
        // Measures to each part's world box rather than its surface. The strict comparison below
        // keeps the earlier part on a tie.
        float d = std::sqrt(world.SqrDistance(point));
        if (d < best) {
            best = d;
            anchor = &BoneOf(sharedMesh->parts[i]);
        }
    }
    distance = best;
    return true;
}

}  // namespace engine
