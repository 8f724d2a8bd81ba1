/*
 * Checks how decal marks are placed, kept and removed. Paint searches for a paintable renderer
 * near a point, while PaintOn names the renderer directly; both store the mark in that renderer's
 * own list. Marks are anchored in local space, so they travel with the object, and they leave by
 * expiry, by clearing or when newer ones push them out.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class DecalTest : public testing::EngineTest {
protected:
    // The unit cube at the origin of z has its front face at z = -0.5, where the tests paint. The
    // wall begins at z = 0.4 and is left unpaintable, so it must never be chosen.
    void SetUp() override {
        target = Make("Visitor")->AddComponent<MeshRenderer>(PrimitiveType::Cube);
        target->paintable = true;
        target->transform().setPosition({0, 1, 0});
        other = Make("Wall")->AddComponent<MeshRenderer>(PrimitiveType::Cube);
        other->transform().setPosition({0, 1, 0.9f});
        painter = Make("Stamp")->AddComponent<DecalPainter>();
    }
    Quaternion IntoFront() { return Quaternion::LookRotation(Vector3::forward()); }

    MeshRenderer* target = nullptr;
    MeshRenderer* other = nullptr;
    DecalPainter* painter = nullptr;
};

TEST_F(DecalTest, APaintedMarkLandsOnTheNearestPaintableRendererAndFollowsIt) {
    Renderer* painted = painter->Paint({0, 1, -0.5f}, IntoFront(), 0, 1.0f, 0, true);
    EXPECT_EQ(painted, target);
    ASSERT_EQ(target->decals().size(), 1u);
    EXPECT_TRUE(other->decals().empty()) << "not paintable";

    // Only the object moves. The mark's local position is unchanged, yet its world position goes
    // from x = 0 to x = 3.
    target->transform().setPosition({3, 1, 0});
    const DecalMark& mark = target->decals().front();
    EXPECT_TRUE(
        Vector3::Approximately(mark.anchor->TransformPoint(mark.localPosition), {3, 1, -0.5f}));
    Step(3);
    EXPECT_EQ(target->decals().size(), 1u) << "permanent marks stay";
}

TEST_F(DecalTest, NothingIsPaintedOutOfReach) {
    // z = -2 is 1.5 in front of the face, too far for a mark to land.
    EXPECT_EQ(painter->Paint({0, 1, -2}, IntoFront()), nullptr);
    EXPECT_TRUE(target->decals().empty());
}

TEST_F(DecalTest, APreviewMarkLastsOneFrame) {
    Step();
    // The last argument, false, makes this a preview, which the next Step removes; true in the
    // first test made the mark stay.
    painter->Paint({0, 1, -0.5f}, IntoFront(), 0, 1.0f, 0, false);
    EXPECT_EQ(target->decals().size(), 1u);
    Step();
    EXPECT_TRUE(target->decals().empty());
}

TEST_F(DecalTest, ClearingRemovesTheMarksOfAWholeHierarchy) {
    auto* hat =
        Make("Hat", &target->transform())->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    painter->PaintOn(*target, {0, 1, -0.5f}, IntoFront());
    painter->PaintOn(*hat, {0, 1.5f, 0}, IntoFront());
    // The hat is a child of the target, so clearing from the target's object must reach it too.
    DecalPainter::ClearAll(target->gameObject());
    EXPECT_TRUE(target->decals().empty());
    EXPECT_TRUE(hat->decals().empty());
}

TEST_F(DecalTest, OnlyTheNewestMarksAreKept) {
    // The loop index is stored as the seed. With five marks too many, the oldest five go and the
    // last, kMaxDecals + 4, is at the back.
    for (int i = 0; i < Renderer::kMaxDecals + 5; ++i)
        painter->PaintOn(*target, {0, 1, -0.5f}, IntoFront(), 0, 1.0f, i);
    EXPECT_EQ(target->decals().size(), static_cast<size_t>(Renderer::kMaxDecals));
    EXPECT_EQ(target->decals().back().seed, Renderer::kMaxDecals + 4);
}

}  // namespace
}  // namespace engine
