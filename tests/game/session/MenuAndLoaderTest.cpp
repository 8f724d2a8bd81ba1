/*
 * Plays the start-up scenes through simulated time: a loader gives way to the menu, and the menu's
 * play button gives way to the game. The fixture registers three small scenes and the tests load
 * them by index, so 0 is the loader and 1 the menu only while the registration order stands.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/session/LoadSceneManager.h"
#include "game/session/MainMenu.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Prefs;
using engine::SceneManager;

namespace {

class MenuAndLoaderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // An empty store for each test, which is why the first-press flag reads 0 before the
        // button is pressed.
        Prefs::OpenInMemory();
        AddScene("Loader", [] { GameObject::Create("Loader")->AddComponent<LoadSceneManager>(); });
        AddScene("MainMenu", [] {
            auto* menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
            menu->loadingScreen = GameObject::Create("Loading");
            menu->loadingScreen->SetActive(false);
        });
        AddScene("Game", [] { GameObject::Create("Game Marker"); });
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(MenuAndLoaderTest, LoaderOpensTheMenuAfterThreeSeconds) {
    world().LoadScene(0);
    // The checks fall at 2.8 s and 3.2 s, on either side of the three-second mark, so frame
    // rounding cannot decide them.
    Advance(2.8f);
    EXPECT_EQ(Active(), "Loader");
    Advance(0.4f);
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(MenuAndLoaderTest, PlaySwitchesThreeSecondsLaterAndMarksTheFirstPress) {
    world().LoadScene(1);
    Advance(1.0f);  // the game scene has loaded in the background by now, held back
    EXPECT_EQ(Active(), "MainMenu");
    auto* menu = world().FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Prefs::GetInt("FirstTimePlayButtonInter"), 0);
    menu->PlayButton();
    EXPECT_EQ(Prefs::GetInt("FirstTimePlayButtonInter"), 1);
    EXPECT_TRUE(menu->loadingScreen->activeSelf());
    menu->PlayButton();  // a second press within the wait changes nothing further
    Advance(2.8f);
    EXPECT_EQ(Active(), "MainMenu");
    Advance(0.4f);
    EXPECT_EQ(Active(), "Game");
}

}  // namespace
