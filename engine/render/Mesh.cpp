/*
 * Generates the built-in shapes, caches them by level of detail and offers the operations that
 * finish any mesh: bounds and winding. A request goes through Cached, which builds a shape on
 * first use with BuildPrimitive. The builders only have to get positions and normals right,
 * because OrientTriangles settles the winding afterwards. Meshes made with Create are instead
 * owned by the render system.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Appends to the mesh it is given and never clears it, so several parts can be built into one
// mesh.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh_.vertices.push_back(position);
        mesh_.normals.push_back(normal);
        mesh_.uv.push_back(uv);
        // The index of the vertex just added, for use in Triangle. The three vertex arrays grow
        // together, so one index fits them all.
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns+1)×(rows+1) vertices from `at(u, v)` joined into quads.
    template <class Fn>
    void Grid(int columns, int rows, Fn at) {
        // Indices start after the vertices already there, which lets a second grid follow the
        // first.
        uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                float u = static_cast<float>(column) / columns;
                float v = static_cast<float>(row) / rows;
                auto [position, normal] = at(u, v);
                Vertex(position, normal, {u, v});
            }
        }
        uint32_t stride = static_cast<uint32_t>(columns + 1);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // On a grid of 10 columns the stride is 11, so row 1, column 2 of a first grid
                // gives a = 13 and the quad 13, 14, 25, 24.
                uint32_t a = first + row * stride + column;
                Quad(a, a + 1, a + 1 + stride, a + stride);
            }
        }
    }

private:
    Mesh& mesh_;
};

struct PointNormal {
    Vector3 position;
    Vector3 normal;
};

// Segments around and from pole to pole of the round shapes.
struct Detail {
    int around;
    int rings;
};
// Finest first: a level of detail indexes this.
constexpr std::array<Detail, Mesh::kDetailLevels> kDetails{Detail{24, 16}, Detail{16, 12},
                                                           Detail{12, 8}, Detail{8, 6}};

// Each face is its own grid of four vertices, 24 in all, since corners shared between faces could
// not keep flat normals.
void BuildCube(Mesh& mesh) {
    MeshBuilder builder(mesh);
    const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                         Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : normals) {
        // For the top and bottom faces the cross product with up would be zero, so they take right
        // as their first axis.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::Cross(Vector3::up(), n);
        Vector3 v = Vector3::Cross(n, u);
        builder.Grid(1, 1, [&](float a, float b) {
            return PointNormal{n * 0.5f + u * (a - 0.5f) + v * (b - 0.5f), n};
        });
    }
}

// A sphere of `radius` whose upper half is lifted by `lift` and lower half lowered by it: a
// capsule for lift > 0.
void BuildRoundedColumn(Mesh& mesh, float radius, float lift, Detail detail) {
    MeshBuilder builder(mesh);
    // The first and last columns lie on the same line but have u = 0 and u = 1, so a texture wraps
    // round without running backwards across the last segment.
    builder.Grid(detail.around, detail.rings, [&](float u, float v) {
        float polar = v * Mathf::PI;  // 0 at the bottom
        float azimuth = u * 2.0f * Mathf::PI;
        Vector3 n{std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                  std::sin(polar) * std::sin(azimuth)};
        Vector3 p = n * radius;
        // With radius 0.5 and lift 0.5 the poles move from -0.5 and 0.5 to -1 and 1, giving the
        // capsule its height of 2. A lift of 0 leaves a plain sphere.
        p.y += v < 0.5f ? -lift : lift;
        return PointNormal{p, n};
    });
    // The straight wall between the two halves, from -lift to lift, with normals that point level
    // outwards.
    if (lift > 0.0f) {
        builder.Grid(detail.around, 1, [&](float u, float v) {
            float azimuth = u * 2.0f * Mathf::PI;
            Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
            return PointNormal{n * radius + Vector3{0, -lift + 2.0f * lift * v, 0}, n};
        });
    }
}

void BuildCylinder(Mesh& mesh, Detail detail) {
    MeshBuilder builder(mesh);
    builder.Grid(detail.around, 1, [](float u, float v) {
        float azimuth = u * 2.0f * Mathf::PI;
        Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        return PointNormal{n * 0.5f + Vector3{0, -1.0f + 2.0f * v, 0}, n};
    });
    for (float side : {1.0f, -1.0f}) {
        Vector3 n{0, side, 0};
        // The cap's centre lies at y = 1 or -1, which is the same vector as its normal. The rim
        // gets new vertices as well, because the wall's normals there point sideways.
        uint32_t center = builder.Vertex(n, n, {0.5f, 0.5f});
        // Runs one step past the last segment, so the rim's first point is repeated and the final
        // triangle can close the circle.
        for (int i = 0; i <= detail.around; ++i) {
            float azimuth = static_cast<float>(i) / detail.around * 2.0f * Mathf::PI;
            Vector2 c{std::cos(azimuth), std::sin(azimuth)};
            uint32_t index = builder.Vertex({c.x * 0.5f, side, c.y * 0.5f}, n,
                                            {0.5f + c.x * 0.5f, 0.5f + c.y * 0.5f});
            // The first rim point has no predecessor to form a triangle with.
            if (i > 0) builder.Triangle(center, index - 1, index);
        }
    }
}

void BuildPlane(Mesh& mesh) {
    // 121 vertices from -5 to 5 in x and z, all at y = 0.
    MeshBuilder(mesh).Grid(10, 10, [](float u, float v) {
        return PointNormal{{(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up()};
    });
}

void BuildQuad(Mesh& mesh) {
    MeshBuilder(mesh).Grid(1, 1, [](float u, float v) {
        return PointNormal{{u - 0.5f, v - 0.5f, 0.0f}, Vector3::back()};
    });
}

std::unique_ptr<Mesh> BuildPrimitive(PrimitiveType type, Detail detail) {
    // Indexed by the enum's value, so the names must stay in the order of PrimitiveType.
    static constexpr const char* kNames[] = {"Sphere", "Capsule", "Cylinder",
                                             "Cube",   "Plane",   "Quad"};
    auto mesh = std::make_unique<Mesh>(kNames[static_cast<int>(type)]);
    switch (type) {
        case PrimitiveType::Sphere:
            BuildRoundedColumn(*mesh, 0.5f, 0.0f, detail);
            break;
        case PrimitiveType::Capsule:
            BuildRoundedColumn(*mesh, 0.5f, 0.5f, detail);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*mesh, detail);
            break;
        case PrimitiveType::Cube:
            BuildCube(*mesh);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*mesh);
            break;
        case PrimitiveType::Quad:
            BuildQuad(*mesh);
            break;
    }
    // Must come after the builder has filled in the normals, which decide which way each triangle
    // turns.
    mesh->OrientTriangles();
    mesh->RecalculateBounds();
    return mesh;
}

using PrimitiveSet = std::array<std::unique_ptr<Mesh>, 6>;

// Allocated once and never deleted, so the mesh pointers handed out stay valid even while the
// program shuts down. The level is not checked here; callers pass one from 0 to kDetailLevels - 1.
PrimitiveSet& SetOfLevel(int level) {
    static auto* sets = new std::array<PrimitiveSet, Mesh::kDetailLevels>();
    return (*sets)[level];
}

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
           type == PrimitiveType::Cylinder;
}

Mesh* Cached(PrimitiveType type, int level) {
    // Cube, plane and quad ignore the detail, so all levels share the one mesh in slot 0.
    if (!IsRound(type)) level = 0;
    auto& slot = SetOfLevel(level)[static_cast<int>(type)];
    if (!slot) slot = BuildPrimitive(type, kDetails[level]);
    return slot.get();
}

}  // namespace

Mesh* Mesh::Primitive(PrimitiveType type) {
    return Cached(type, 0);
}

Mesh* Mesh::PrimitiveAtDetail(PrimitiveType type, int level) {
    // Levels out of range go to the nearest end: -1 gives 0 and 9 gives 3.
    return Cached(type, std::clamp(level, 0, kDetailLevels - 1));
}

Mesh* Mesh::AtDetail(const Mesh* mesh, int level) {
    for (int i = 0; i < 6; ++i) {
        // Only the finest meshes are compared, so a mesh that is already a coarser level is not
        // recognised and yields null.
        if (SetOfLevel(0)[i].get() == mesh)
            return PrimitiveAtDetail(static_cast<PrimitiveType>(i), level);
    }
    return nullptr;
}

Mesh* Mesh::Create(std::string name) {
    return RenderSystem::Current().Adopt(std::make_unique<Mesh>(std::move(name)));
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        // An empty mesh must drop the box of its earlier vertices.
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (Vector3 v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Expects a normal for every vertex and valid indices; up to two indices left over at the end are
// ignored.
void Mesh::OrientTriangles() {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        Vector3 normal = normals[a] + normals[b] + normals[c];
        // In the engine's left-handed space a counter-clockwise turn seen from outside has its
        // right-handed cross product pointing inwards.
        if (Vector3::Dot(face, normal) > 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
    }
    MarkChanged();
}

}  // namespace engine
