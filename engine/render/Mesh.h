#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

// The built-in shapes, sized like the usual engine primitives: a unit cube, a sphere of diameter
// 1, a capsule and a cylinder 2 high and 1 across (along Y), a 10×10 plane facing up and a unit
// quad facing −Z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// Triangles with normals and texture coordinates. Front faces wind counter-clockwise as seen
// from outside; normals point out.
class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    // The shared built-in mesh of a primitive; it lives as long as the program.
    static Mesh* Primitive(PrimitiveType type);
    // Round shapes come in levels of detail, 0 (the shared mesh, 24 segments around) to
    // kDetailLevels - 1 (8 around), for shapes that cover fewer pixels; flat-sided ones have
    // one mesh at every level.
    static constexpr int kDetailLevels = 4;
    static Mesh* PrimitiveAtDetail(PrimitiveType type, int level);
    // The version of a built-in mesh at that level of detail, or null for any other mesh.
    static Mesh* AtDetail(const Mesh* mesh, int level);
    // A mesh the current World keeps while anything refers to it.
    static Mesh* Create(std::string name);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Turns every triangle so that it winds counter-clockwise around its vertices' normals.
    void OrientTriangles();
    // Call after editing the arrays, so that the GPU copy is refreshed.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
