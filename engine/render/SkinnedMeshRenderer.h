#pragma once

#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {

// Draws a SkinnedMesh on a list of bone transforms. The bone list and the root bone can be
// replaced at any time (a clothing piece rebound to a body's bones by name); blend-shape weights
// (0–100) belong to this renderer.
class SkinnedMeshRenderer : public Renderer {
public:
    Ref<SkinnedMesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    float GetBlendShapeWeight(int index) const;
    // Ignored for an index the mesh does not have.
    void SetBlendShapeWeight(int index, float weight);
    const std::vector<float>& blendShapeWeights() const { return weights_; }

    // In the space of the root bone (or of this transform without one); the mesh's own bounds
    // until set.
    Bounds localBounds() const;
    void setLocalBounds(Bounds value) { localBounds_ = value; }

    // The transform a part hangs on: its bone, else the root bone, else this transform.
    Transform& BoneOf(const SkinnedPart& part) const;
    // Every part's world matrix in the current pose.
    void PartMatrices(std::vector<Matrix4x4>& matrices) const;

    Bounds bounds() const override;
    bool NearestAnchor(Vector3 point, Transform*& anchor, float& distance) const override;

private:
    std::vector<float> weights_;
    std::optional<Bounds> localBounds_;
};

}  // namespace engine
