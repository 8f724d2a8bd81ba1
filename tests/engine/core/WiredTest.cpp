#include "engine/core/Wired.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tests/support/EngineTest.h"

namespace {

class Door : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> hinge;
    engine::Ref<engine::Transform> handle;
};

class WiredTest : public engine::testing::EngineTest {};

TEST_F(WiredTest, ACompleteBuilderPassesQuietly) {
    auto* door = Make("Door")->AddComponent<Door>();
    door->hinge = &door->transform();
    door->handle = &door->transform();
    EXPECT_TRUE(engine::Wired(*door, {{"hinge", door->hinge}, {"handle", door->handle}}));
    EXPECT_TRUE(log().lines.empty());
}

#ifdef NDEBUG
// Release builds go on after one error line that names the component, its object and the field.
TEST_F(WiredTest, AMissingFieldIsOneErrorLineNamingIt) {
    auto* door = Make("Front Door")->AddComponent<Door>();
    door->hinge = &door->transform();
    EXPECT_FALSE(engine::Wired(*door, {{"hinge", door->hinge}, {"handle", door->handle}}));
    ASSERT_EQ(log().lines.size(), 1u);
    EXPECT_NE(log().lines[0].message.find("'Front Door'"), std::string::npos);
    EXPECT_NE(log().lines[0].message.find("'handle'"), std::string::npos);
}
#else
// Debug builds stop at once, so a wiring mistake cannot go unnoticed in a test.
TEST_F(WiredTest, AMissingFieldStopsADebugBuild) {
    auto* door = Make("Front Door")->AddComponent<Door>();
    EXPECT_DEATH(engine::Wired(*door, {{"hinge", door->hinge}}), "a builder left a field unset");
}
#endif

}  // namespace
