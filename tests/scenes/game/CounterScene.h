#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/autoplay/InputDriver.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

// The game scene outside the tutorial with a visitor at the counter being inspected; the
// buttons are pressed and the view is turned through the on-screen controls, as a finger would.
class CounterScene : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("isTutorial", 0);
        engine::Resources::SetRoot(engine::testing::SourceAssets());
        for (const engine::SceneEntry& entry : GameBuildList())
            AddScene(entry.name, entry.build);
        world().LoadScene(2);
        ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
        engine::GameObject* script = Make("Script");
        engine::DontDestroyOnLoad(*script);
        driver = script->AddComponent<InputDriver>();
        ASSERT_TRUE(RunUntil([&] { return Checked() != nullptr; }, 40.0f));
        FaceVisitor();
    }

    static GameManager& Game() { return *GameManager::instance; }
    static PlayerInteraction& Hands() { return *Game().playerInteraction; }
    // The visitor at the counter, while it is being inspected.
    static Visitor* Checked() {
        Visitor* visitor = Game().currentVisitor.get();
        return visitor && visitor->visitorState == VisitorState::Checking ? visitor : nullptr;
    }
    static Grabbable* Item(const std::string& name) {
        for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
            if (item->gameObject().name == name) return item;
        return nullptr;
    }

    void FaceVisitor() {
        driver->LookAt("visitor");
        ASSERT_TRUE(RunUntil([&] { return driver->aimed(); }, 5.0f));
        Advance(0.3f);
    }
    void Press(const std::string& button) { ASSERT_TRUE(driver->Press(button)) << button; }
    // Looks at the item on the counter, grabs it and waits until it sits in the hand.
    void Take(const std::string& item) {
        driver->LookAt(item);
        ASSERT_TRUE(RunUntil([&] { return Hands().targetedObject == Item(item); }, 5.0f)) << item;
        Press("grab");
        ASSERT_TRUE(
            RunUntil([&] { return Hands().grabbedObject && !Hands().targetedObject; }, 3.0f));
        Advance(0.2f);
    }
    // Takes the item and turns to the visitor with it.
    void TakeToVisitor(const std::string& item) {
        Take(item);
        FaceVisitor();
    }
    std::vector<std::string> Lines(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const engine::LogLine& line : log().lines)
            if (line.message.starts_with(prefix)) found.push_back(line.message);
        return found;
    }

    engine::Ref<InputDriver> driver;
};
