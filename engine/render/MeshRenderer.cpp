/*
 * Ties a mesh to the object's transform and answers where it is in the world, working the box out
 * anew on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType primitive, Material* material)
    : MeshRenderer(Mesh::Primitive(primitive), material) {}

MeshRenderer::MeshRenderer(Mesh* meshToDraw, Material* material) : mesh(meshToDraw) {
    if (material != nullptr) setSharedMaterial(material);
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh, a default box is still moved along with the object.
    Bounds local = mesh ? mesh->bounds() : Bounds();
    return local.Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::NearestAnchor(Vector3 point, Transform*& anchor, float& distance) const {
    // Both outputs are left untouched on false, so callers must check the result first. The
    // distance is to the bounding box, not to the triangles.
    if (!mesh) return false;
    anchor = &transform();
    distance = std::sqrt(bounds().SqrDistance(point));
    return true;
}

}  // namespace engine
