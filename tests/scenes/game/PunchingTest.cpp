#include <string>
#include <vector>

#include "engine/anim/Ragdoll.h"
#include "tests/scenes/game/CounterScene.h"

using namespace engine;

namespace {

class PunchingTest : public CounterScene {
protected:
    void Punch() {
        Press("punch");
        Advance(0.6f);
    }
};

// Eight landed punches: seven count up, the eighth makes the visitor furious; its own punch
// reaches the doorkeeper behind the counter and opens the revive offer.
TEST_F(PunchingTest, EightPunchesMakeTheVisitorFuriousAndItsPunchOpensTheRevivePanel) {
    Visitor* visitor = Checked();
    for (int i = 0; i < 8; ++i)
        Punch();
    EXPECT_EQ(
        Lines("AngryCount"),
        (std::vector<std::string>{"AngryCount 1", "AngryCount 2", "AngryCount 3", "AngryCount 4",
                                  "AngryCount 5", "AngryCount 6", "AngryCount 7"}));
    EXPECT_EQ(Lines("Punch Pressed").size(), 8u);
    EXPECT_TRUE(Game().redFade->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Game().revivePanel->activeSelf(); }, 4.5f));
    ASSERT_EQ(Lines("Dist ").size(), 1u);
    EXPECT_LE(std::stof(Lines("Dist ")[0].substr(5)), visitor->punchRange);
    EXPECT_FALSE(Game().redFade->activeSelf()) << "the offer calms the visitor";

    ASSERT_TRUE(driver->Press("nothanks"));
    ASSERT_TRUE(RunUntil([&] { return !Lines("Not revived").empty(); }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return GameManager::instance && Checked() != nullptr; }, 40.0f));
    EXPECT_EQ(Checked()->angryCount, 0);
}

// Right, left, right: presses inside one punch's 0.45 s are ignored.
TEST_F(PunchingTest, FistsAlternateAndAPressDuringAPunchIsIgnored) {
    PlayerInteraction& hands = *Game().playerInteraction;
    ASSERT_TRUE(driver->Press("punch"));
    Advance(0.15f);
    EXPECT_TRUE(hands.punching);
    EXPECT_FALSE(hands.RPunch) << "the right fist is out, the left one is next";
    ASSERT_TRUE(driver->Press("punch"));
    Advance(0.5f);
    EXPECT_FALSE(hands.punching);
    EXPECT_FALSE(hands.RPunch) << "the press during the punch threw nothing";
    EXPECT_EQ(Lines("AngryCount").size(), 1u);
}

// Armed (as the watched advertisement arms it), both fists glow and the button goes; the next
// landed punch throws the visitor up and away, disarms 0.5 s later, and the visitor gets up and
// walks back to the counter.
TEST_F(PunchingTest, ALandedSuperPunchFellsTheVisitorWhoGetsUpAndComesBack) {
    PlayerInteraction& hands = Hands();
    Visitor* visitor = Checked();
    GameObject& superButton = hands.playerInput->mobileInputs.superPunchButton->gameObject();
    hands.SuperPunch(true);
    EXPECT_TRUE(hands.RPowerParticle->activeSelf() && hands.LPowerParticle->activeSelf());
    EXPECT_FALSE(superButton.activeSelf());
    Advance(0.5f);
    EXPECT_FALSE(superButton.activeSelf()) << "the aim check leaves it away while armed";

    Punch();
    EXPECT_EQ(Lines("AngryCount"), std::vector<std::string>{"AngryCount 1"});
    EXPECT_EQ(visitor->ragdoll->mode(), RagdollMode::Falling);
    Advance(0.5f);
    EXPECT_FALSE(hands.IsSuperPunch) << "spent 0.5 s after it landed";
    EXPECT_TRUE(superButton.activeSelf());
    EXPECT_FALSE(hands.RPowerParticle->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return visitor->ragdoll->mode() == RagdollMode::Animated; }, 15));
    ASSERT_TRUE(RunUntil([&] { return visitor->startMoving; }, 3)) << "it walks back";
    ASSERT_TRUE(RunUntil([&] { return !visitor->startMoving && Checked() == visitor; }, 15));
    EXPECT_LT(Vector3::Distance(visitor->transform().position(), Game().standPos->position()),
              0.35f)
        << "back at the counter";
}

}  // namespace
