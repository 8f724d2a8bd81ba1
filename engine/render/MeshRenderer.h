#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one mesh with the object's transform; every material slot draws the whole mesh.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive, Material* material = nullptr);
    MeshRenderer(Mesh* mesh, Material* material);

    Ref<Mesh> mesh;

    Bounds bounds() const override;
    bool NearestAnchor(Vector3 point, Transform*& anchor, float& distance) const override;
};

}  // namespace engine
