#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/DecisionFeedback.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

using engine::Prefs;

namespace {

const std::filesystem::path kAssets = engine::testing::SourceAssets();

class GameScenesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        engine::Resources::SetRoot(kAssets);
        // The loader's services ask the network: these runs stay off it, and see it up.
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
        engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
        for (const engine::SceneEntry& entry : GameBuildList())
            AddScene(entry.name, entry.build);
    }
    bool Logged(const std::string& text) const {
        for (const engine::LogLine& line : log().lines) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The player's way in: the loader, the menu, and Play.
    void PlayFromTheLoader() {
        world().LoadScene(0);
        ASSERT_TRUE(RunUntil(
            [] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0f));
        Advance(0.5f);
        MainMenu* menu = world().FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        menu->PlayButton();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
    }
    static GameManager& Game() { return *GameManager::instance; }
    // The visitor called forward stands at the counter, being inspected.
    static bool Inspecting(const GameManager& game) {
        return game.currentVisitor && game.currentVisitor->visitorState == VisitorState::Checking;
    }
};

TEST_F(GameScenesTest, BuildListIsLoaderMenuGame) {
    std::vector<engine::SceneEntry> list = GameBuildList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, "MainMenu");
}

// The whole loop outside the tutorial: the first visitor reaches the stand, the second waits;
// each decision advances the level once and calls the waiting visitor forward.
TEST_F(GameScenesTest, VisitorsQueueAndEachDecisionAdvancesTheLevel) {
    Prefs::SetInt("isTutorial", 0);
    PlayFromTheLoader();
    GameManager& game = Game();
    ASSERT_TRUE(RunUntil(
        [&] {
            return Inspecting(game) && game.waitingVisitor &&
                   game.waitingVisitor->visitorState == VisitorState::Waiting;
        },
        40.0f));
    EXPECT_TRUE(Logged("Reached Waiting"));
    EXPECT_EQ(game.levelText->text, "Level 1");
    EXPECT_TRUE(game.levelTextBg->activeSelf());

    engine::Ref<Visitor> first = game.currentVisitor;
    engine::Ref<Visitor> second = game.waitingVisitor;
    first->GoToCasino();
    Advance(3.3f);
    EXPECT_EQ(GameManager::levelNum(), 1);
    Advance(0.4f);
    EXPECT_EQ(GameManager::levelNum(), 2);
    EXPECT_EQ(game.levelText->text, "Level 2");
    EXPECT_EQ(game.currentVisitor.get(), second.get());
    ASSERT_TRUE(RunUntil([&] { return second->visitorState == VisitorState::Checking; }, 20.0f));
    ASSERT_TRUE(RunUntil([&] { return !first->gameObject().activeSelf(); }, 30.0f));
    EXPECT_TRUE(Logged("ReachedCasinoPos2"));

    // Level 3's visitor is a VIP: it opens the VIP offer instead of being inspected.
    ASSERT_TRUE(RunUntil([&] { return game.waitingVisitor.get() != nullptr; }, 30.0f));
    engine::Ref<Visitor> third = game.waitingVisitor;
    second->GoToRejectedPos1();
    Advance(3.7f);
    EXPECT_EQ(GameManager::levelNum(), 3);
    ASSERT_TRUE(RunUntil([&] { return third->visitorState == VisitorState::VipOffer; }, 20.0f));
    EXPECT_TRUE(game.VipPanel->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !second->gameObject().activeSelf(); }, 30.0f));
    EXPECT_TRUE(Logged("ReachedRejectedPos2"));
}

// The tutorial's first visitor walks straight to the stand; the steps are the scene's, and the
// cues of the player's actions (here raised directly) move them on until the tutorial switches
// off: every step after the two timed ones waits for a cue.
TEST_F(GameScenesTest, TutorialRunsThroughItsStepsToTheEnd) {
    PlayFromTheLoader();
    GameManager& game = Game();
    ASSERT_GE(game.tutorialData.size(), 10u);
    EXPECT_TRUE(game.tutFade->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return game.tutorialIndex == 2; }, 20.0f));  // steps 0, 1 by time
    EXPECT_TRUE(
        RunUntil([&] { return game.tutText->text == game.tutorialData[2].tutorialText; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return Inspecting(game); }, 20.0f));
    EXPECT_FALSE(game.levelTextBg->activeSelf());
    while (game.tutorialIndex < static_cast<int>(game.tutorialData.size()) - 1) {
        int step = game.tutorialIndex;
        ASSERT_FALSE(game.tutorialData[step].waitsFor.empty()) << "step " << step;
        GameManager::RaiseTutorialCue(game.tutorialData[step].waitsFor.back());
        EXPECT_EQ(game.tutorialIndex, step + 1);
        Advance(0.5f);
    }
    game.currentVisitor->GoToCasino();  // the approved visitor reaching the venue ends it
    ASSERT_TRUE(RunUntil([] { return !GameManager::isTutorial(); }, 20.0f));
    EXPECT_FALSE(game.tutTextBg->activeSelf());
}

}  // namespace

// A decision answers at once: the stamp's mark on the visitor, the tick popping up and the
// verdict on screen; money coming in sends coins to the counter.
TEST_F(GameScenesTest, ADecisionAndIncomingMoneyAnswerOnScreenAndOnTheVisitor) {
    Prefs::SetInt("isTutorial", 0);
    PlayFromTheLoader();
    GameManager& game = Game();
    ASSERT_TRUE(RunUntil([&] { return Inspecting(game); }, 40.0f));
    Stamp* green = nullptr;
    for (Stamp* stamp : world().FindObjectsOfType<Stamp>())
        if (stamp->stampType == StampType::Green) green = stamp;
    ASSERT_NE(green, nullptr);
    Visitor& visitor = *game.currentVisitor;
    // The stamp in hand, held against the visitor's chest, as the touch leaves it.
    game.playerInteraction->grabbedObject = green;
    green->transform().setPosition(visitor.transform().position() +
                                   engine::Vector3{0, 1.25f, -0.2f});
    auto paintedMarks = [&] {
        size_t marks = 0;
        for (engine::Renderer* renderer :
             visitor.gameObject().GetComponentsInChildren<engine::Renderer>())
            marks += renderer->decals().size();
        return marks;
    };
    size_t before = paintedMarks();
    visitor.stamped = true;
    Advance(0.3f);

    DecisionFeedback* feedback = world().FindObjectOfType<DecisionFeedback>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(paintedMarks(), before + 1) << "the mark goes on the visitor and with them";
    EXPECT_TRUE(feedback->admitted.symbol->gameObject().activeSelf());
    EXPECT_FALSE(feedback->refused.symbol->gameObject().activeSelf());
    EXPECT_TRUE(feedback->verdictText->gameObject().activeSelf());
    EXPECT_EQ(feedback->verdictText->text, "ADMITTED");
    Advance(DecisionFeedback::kWordSeconds + 0.2f);
    EXPECT_FALSE(feedback->verdictText->gameObject().activeSelf());
    EXPECT_FALSE(feedback->admitted.symbol->gameObject().activeSelf());
    Advance(1.0f);
    EXPECT_EQ(paintedMarks(), before + 1) << "once per visitor, however long they stay stamped";

    auto coinsInFlight = [&] {
        int flying = 0;
        for (const engine::Ref<engine::RectTransform>& coin : feedback->coins)
            flying += coin->gameObject().activeSelf() ? 1 : 0;
        return flying;
    };
    EXPECT_EQ(coinsInFlight(), 0);
    game.setMoney(GameManager::Money() + 100);
    Advance(0.3f);
    EXPECT_GT(coinsInFlight(), 0);
    Advance(DecisionFeedback::kCoinSeconds + 1.0f);
    EXPECT_EQ(coinsInFlight(), 0) << "every coin lands on the counter and goes";
}
