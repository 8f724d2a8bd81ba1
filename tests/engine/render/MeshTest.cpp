/*
 * Checks the built-in primitive meshes: their size, the winding of their triangles, the facing of
 * the flat ones and that repeated requests share one mesh. The parameterized test runs once for
 * each shape in the list.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheUsualSizeAndFrontFacesWindCounterClockwiseFromOutside) {
    const Mesh& mesh = *Mesh::Primitive(GetParam().type);
    EXPECT_TRUE(Vector3::Approximately(mesh.bounds().size(), GetParam().size, 1e-4f));
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    int faces = 0;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        Vector3 a = mesh.vertices[mesh.triangles[i]], b = mesh.vertices[mesh.triangles[i + 1]],
                c = mesh.vertices[mesh.triangles[i + 2]];
        // The sign can be traced on a face looking back: a (0,0,0), b (1,0,0), c (0,1,0) run
        // counter-clockwise for a viewer at negative z. The cross product is (0,0,1), the normal
        // is (0,0,-1), and their dot product is -1.
        Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
        Vector3 normal = mesh.normals[mesh.triangles[i]];
        // Left-handed space: counter-clockwise seen from outside means the right-handed
        // cross product points inwards.
        EXPECT_LT(Vector3::Dot(face, normal), 0.0f) << "triangle " << i / 3;
        ++faces;
    }
    // Without this check a mesh made up of skipped triangles, or of none, would pass.
    EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}}));

TEST(MeshTest, TheQuadFacesBackAndThePlaneUp) {
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals.front(), Vector3::back());
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals.front(), Vector3::up());
    // Equal pointers mean that all users of a primitive share one mesh, so a change made to it
    // would show up in all of them.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
}

}  // namespace
}  // namespace engine
