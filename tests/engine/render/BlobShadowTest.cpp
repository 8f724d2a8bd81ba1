/*
 * Checks that a blob shadow registers with the render system and that its opacity and radius
 * follow the height of its object.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class BlobShadowTest : public testing::EngineTest {};

TEST_F(BlobShadowTest, FadesAndSpreadsAsTheObjectRises) {
    GameObject* body = Make("Body");
    auto* shadow = body->AddComponent<BlobShadow>();
    shadow->fadeHeight = 2.0f;
    EXPECT_TRUE(RenderSystem::Current().shadows.Contains(shadow));
    EXPECT_FLOAT_EQ(shadow->Opacity(), shadow->color.a);
    EXPECT_FLOAT_EQ(shadow->SpreadRadius(), shadow->radius);
    // Height 1 is half of fadeHeight 2, so half the opacity is left and the radius has grown by a
    // quarter.
    body->transform().setPosition({0, 1, 0});
    EXPECT_FLOAT_EQ(shadow->Opacity(), shadow->color.a * 0.5f);
    EXPECT_FLOAT_EQ(shadow->SpreadRadius(), shadow->radius * 1.25f);
    // Far above fadeHeight the opacity stops at zero and doesn't turn negative.
    body->transform().setPosition({0, 30, 0});
    EXPECT_FLOAT_EQ(shadow->Opacity(), 0.0f) << "a visitor carried off by the jet pack";
}

}  // namespace
}  // namespace engine
