#include "game/player/FP_Button.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/FP_Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class FP_ButtonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        under = Place("Under", *canvas)->gameObject().AddComponent<FP_Button>();
        over = Place("Over", *canvas)->gameObject().AddComponent<FP_Button>();
        player = Make("Player")->AddComponent<FP_Input>();
        player->mobileInputs.grabButton = over;
        Step();
    }

    RectTransform* Place(const char* name, GameObject& canvas) {
        auto* rect = Make(name, &canvas.transform())->AddComponent<RectTransform>();
        rect->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        rect->gameObject().AddComponent<Image>();
        return rect;
    }

    void Down() { EventSystem::current().PointerDown(kCentre); }
    void Up() { EventSystem::current().PointerUp(kCentre); }

    static constexpr Vector2 kCentre{640, 360};
    FP_Button* under = nullptr;
    FP_Button* over = nullptr;
    FP_Input* player = nullptr;
};

TEST_F(FP_ButtonTest, ReleaseFiresInExactlyOneFrameAndHoldingFiresNothing) {
    Down();
    int grabs = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        grabs += player->Grab();
    }
    EXPECT_EQ(grabs, 0);
    EXPECT_TRUE(over->IsPressed());
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->activeAlpha);
    Up();
    for (int i = 0; i < 10; ++i) {
        Step();
        grabs += player->Grab();
    }
    EXPECT_EQ(grabs, 1);
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->defaultAlpha);
}

TEST_F(FP_ButtonTest, DisabledButtonStaysDimAndLetsTouchesThrough) {
    over->SetInteractable(false);
    Down();
    Step();
    EXPECT_FALSE(over->IsPressed());
    EXPECT_TRUE(under->IsPressed());
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->disabledAlpha);
}

TEST_F(FP_ButtonTest, HidingClearsHeldStateAndPulses) {
    Down();
    Step();
    Up();
    Step();
    over->gameObject().SetActive(false);
    EXPECT_FALSE(over->released);
    EXPECT_FALSE(over->IsPressed());
    EXPECT_FALSE(player->Grab());
}

TEST_F(FP_ButtonTest, MissingControlsReadNothing) {
    EXPECT_FALSE(player->Use());
    EXPECT_EQ(player->LookInput(), Vector2());
}

TEST_F(FP_ButtonTest, DynamicButtonFollowsTheFingerAndSnapsBack) {
    over->Dynamic = true;
    Down();
    Step();
    EventSystem::current().PointerMove(kCentre + Vector2{50, 0});
    Step(2);
    EXPECT_GT(over->rect->anchoredPosition.x, 10.0f);
    EventSystem::current().PointerUp(kCentre + Vector2{50, 0});
    Step();
    EXPECT_EQ(over->rect->anchoredPosition, over->defaultPos);
}

}  // namespace
