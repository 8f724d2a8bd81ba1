/*
 * Checks the point list of a line and the registration of drawn components. A line stores its
 * points as given and converts them only when world positions are asked for. Lines, outlines and
 * texts are listed in the render system while both the component is enabled and its object is
 * active.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class LineRendererTest : public testing::EngineTest {};

TEST_F(LineRendererTest, PointsCanBeSetOneByOneOrAllAtOnceAndReadInWorldSpace) {
    GameObject* nozzle = Make("Nozzle");
    nozzle->transform().setPosition({1, 0, 0});
    auto* line = nozzle->AddComponent<LineRenderer>();
    line->setPositionCount(3);
    line->SetPosition(2, {0, 0, 2});
    line->SetPosition(7, {9, 9, 9});  // past the end: ignored
    EXPECT_EQ(line->GetPosition(2), (Vector3{0, 0, 2}));
    // Points added by raising the count start at zero until they are set.
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    line->useWorldSpace = false;
    // Without useWorldSpace the points are relative to the object: (0, 0, 2) plus the nozzle at
    // (1, 0, 0) gives (1, 0, 2).
    EXPECT_EQ(line->WorldPositions()[2], (Vector3{1, 0, 2}));
    // This replaces the whole list, so the count drops from 3 to 2 as well; lowering the count
    // then cuts from the end.
    line->SetPositions({{0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(line->positionCount(), 2);
    line->setPositionCount(1);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 0, 0}}));
}

TEST_F(LineRendererTest, DrawnThingsAreListedWhileEnabledAndActive) {
    GameObject* object = Make("Prop");
    auto* line = object->AddComponent<LineRenderer>();
    auto* outline = object->AddComponent<Outline>();
    auto* text = object->AddComponent<TextMesh>();
    RenderSystem& system = RenderSystem::Current();
    EXPECT_TRUE(system.lines.Contains(line));
    EXPECT_TRUE(system.outlines.Contains(outline));
    EXPECT_TRUE(system.texts.Contains(text));
    outline->setEnabled(false);
    EXPECT_FALSE(system.outlines.Contains(outline));
    EXPECT_EQ(outline->outlineColor, Color::white()) << "settings survive switching off";
    object->SetActive(false);
    EXPECT_FALSE(system.lines.Contains(line));
    EXPECT_FALSE(system.texts.Contains(text));
    // Activation brings back only components that are themselves enabled, so the outline switched
    // off earlier stays unlisted.
    object->SetActive(true);
    EXPECT_TRUE(system.lines.Contains(line));
    EXPECT_FALSE(system.outlines.Contains(outline));
}

}  // namespace
}  // namespace engine
