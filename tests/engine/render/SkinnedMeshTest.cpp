/*
 * Poses a one-part face on a two-bone skeleton and checks where the part ends up. The fixture
 * builds the mesh, the bones and the renderer; each test then changes weights or bones and reads
 * the result through EyeCenter and EyeHeight, which ask the renderer for fresh part matrices. The
 * expected values are the bone's position plus the part's offset plus the weighted blend shape.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// A head bone with an eye on it, and a blend shape that closes the eye.
class SkinnedMeshTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The part's bone is an index into the renderer's bone list, so bones must stay in the
        // order of boneNames: 1 is the head. At rest the eye's centre is at 1.5 + 0.2 = 1.7 in
        // height.
        mesh = SkinnedMesh::Create("Face");
        mesh->boneNames = {"Root", "Head"};
        SkinnedPart eye;
        eye.name = "Eye";
        eye.bone = 1;
        eye.position = {0.1f, 0.2f, 0.3f};
        eye.scale = {0.1f, 0.1f, 0.1f};
        eyePart = mesh->AddPart(eye);
        // The shape holds differences that apply in full at weight 100. A scale change of -0.1 on
        // a height of 0.1 closes the eye completely.
        close = mesh->AddBlendShape("EyeClose", {{eyePart, {0, -0.02f, 0}, {0, -0.1f, 0}, {}}});
        turn = mesh->AddBlendShape("Tilt", {{eyePart, {}, {}, {0, 0, 90}}});

        root = &Make("Root")->transform();
        head = &Make("Head", root)->transform();
        head->setLocalPosition({0, 1.5f, 0});
        renderer = Make("Body", root)->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
        renderer->bones = {root, head};
        renderer->rootBone = root;
    }

    // The matrices are computed on each call, so a weight or bone changed just before is seen.
    Vector3 EyeCenter() {
        std::vector<Matrix4x4> matrices;
        renderer->PartMatrices(matrices);
        return matrices.at(eyePart).GetPosition();
    }
    float EyeHeight() {
        std::vector<Matrix4x4> matrices;
        renderer->PartMatrices(matrices);
        // A direction ignores the matrix's translation, so the length of the transformed unit
        // vector is the part's height alone: 0.1 at rest.
        return matrices.at(eyePart).MultiplyVector(Vector3::up()).magnitude();
    }

    SkinnedMesh* mesh = nullptr;
    int eyePart = 0, close = 0, turn = 0;
    Transform* root = nullptr;
    Transform* head = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshTest, BlendShapesMoveAndScaleTheirPartsInProportionToTheWeight) {
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {0.1f, 1.7f, 0.3f}));
    EXPECT_NEAR(EyeHeight(), 0.1f, 1e-5f);

    // At half weight the eye sinks by 0.5 × 0.02, from 1.7 to 1.69, and its height goes from 0.1
    // to 0.1 - 0.5 × 0.1 = 0.05.
    renderer->SetBlendShapeWeight(close, 50);
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {0.1f, 1.69f, 0.3f}));
    EXPECT_NEAR(EyeHeight(), 0.05f, 1e-5f);

    renderer->SetBlendShapeWeight(close, 100);
    EXPECT_NEAR(EyeHeight(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(close), 100.0f);
}

TEST_F(SkinnedMeshTest, ShapesAreFoundByNameAndUnknownIndicesAreIgnored) {
    EXPECT_EQ(mesh->GetBlendShapeIndex("Tilt"), turn);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Smile"), -1);
    EXPECT_EQ(mesh->GetBlendShapeName(close), "EyeClose");
    EXPECT_EQ(mesh->GetBlendShapeName(10), "");
    // One index is past the end and one is negative; neither may be stored or disturb the pose.
    renderer->SetBlendShapeWeight(10, 50);
    renderer->SetBlendShapeWeight(-1, 50);
    EXPECT_EQ(renderer->GetBlendShapeWeight(10), 0.0f);
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {0.1f, 1.7f, 0.3f}));
}

TEST_F(SkinnedMeshTest, ABoneListFromAnotherSkeletonMovesThePiecesWithIt) {
    Transform* otherRoot = &Make("Other")->transform();
    otherRoot->setPosition({5, 0, 0});
    Transform* otherHead = &Make("Head", otherRoot)->transform();
    otherHead->setLocalPosition({0, 2, 0});

    // The mesh stays the same and the new list is matched by index. The eye lands at 5 + 0.1
    // across and 2 + 0.2 up, and the bounds are expected around the new rootBone.
    renderer->bones = {otherRoot, otherHead};
    renderer->rootBone = otherRoot;
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {5.1f, 2.2f, 0.3f}));
    EXPECT_TRUE(Vector3::Approximately(renderer->bounds().center, otherRoot->position()));

    otherHead->setLocalPosition({0, 3, 0});
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {5.1f, 3.2f, 0.3f}));
}

TEST_F(SkinnedMeshTest, AMissingBoneFallsBackToTheRootBone) {
    // The eye's bone index 1 is now past the end of the list, so its offset counts from the root
    // at height 0, giving 0.2 instead of 1.7.
    renderer->bones = {root};  // the head's slot is gone
    EXPECT_TRUE(Vector3::Approximately(EyeCenter(), {0.1f, 0.2f, 0.3f}));
    Destroy(root->gameObject().GetComponentInChildren<SkinnedMeshRenderer>()->rootBone.get());
}

TEST_F(SkinnedMeshTest, TheNearestAnchorOfAPointIsThePartsBone) {
    Transform* anchor = nullptr;
    float distance = 0;
    ASSERT_TRUE(renderer->NearestAnchor({0.1f, 1.7f, 0.5f}, anchor, distance));
    EXPECT_EQ(anchor, head);
    // The point is 0.5 - 0.3 = 0.2 in front of the eye's centre. Half the eye's depth of 0.1 comes
    // off, which leaves 0.15 to its surface.
    EXPECT_NEAR(distance, 0.15f, 1e-3f);
}

}  // namespace
}  // namespace engine
