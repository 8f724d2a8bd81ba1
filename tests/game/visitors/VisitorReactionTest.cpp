#include "engine/core/Log.h"
#include "game/outfits/OutfitSystem.h"
#include "game/player/PlayerInteraction.h"
#include "game/visitors/KnockDown.h"
#include "tests/game/visitors/VisitorFixture.h"

using engine::GameObject;
using engine::Vector3;

// The first visitor at the counter being checked, the doorkeeper `playerDistance` from it
// (along the street), the red overlay and the revive panel hidden.
class ReactionTest : public VisitorTest {
public:
    void SetUp() override {
        manager = Stage(3);
        redFade = Make("RedFade");
        redFade->SetActive(false);
        manager->redFade = redFade;
        revivePanel = Make("RevivePanel");
        revivePanel->SetActive(false);
        manager->revivePanel = revivePanel;
        GameObject* player = Make("Player");
        player->SetActive(false);  // only its place matters
        manager->playerInteraction = player->AddComponent<PlayerInteraction>();
        visitor = pool->allVisitors[0].get();
        ASSERT_TRUE(RunUntil([&] { return visitor->visitorState == VisitorState::Checking; }, 10));
        Advance(0.5f);
        PlacePlayer(1.0f);
        log_start = log().lines.size();
    }

    void PlacePlayer(float distance) {
        manager->playerInteraction->transform().setPosition(visitor->transform().position() +
                                                            Vector3{0, 0, -distance});
    }
    void Hit(int times) {
        for (int i = 0; i < times; ++i)
            visitor->AngryCountIncrease();
    }
    std::vector<std::string> LinesSinceSetUp(std::string_view prefix) const {
        std::vector<std::string> found;
        for (size_t i = log_start; i < log().lines.size(); ++i)
            if (log().lines[i].message.starts_with(prefix)) found.push_back(log().lines[i].message);
        return found;
    }

    GameManager* manager = nullptr;
    Visitor* visitor = nullptr;
    engine::Ref<GameObject> redFade;
    engine::Ref<GameObject> revivePanel;
    size_t log_start = 0;
};

// Seven quick hits count up with a hurt line at most every 3 s; the eighth makes the visitor
// furious: the overlay at once, a counter-punch 3.5 s later that reaches 0.5 s after that.
TEST_F(ReactionTest, EighthHitMakesTheVisitorFuriousAndItsPunchOpensTheRevivePanel) {
    visitor->punchRange = 1.5f;
    Hit(7);
    EXPECT_EQ(
        LinesSinceSetUp("AngryCount"),
        (std::vector<std::string>{"AngryCount 1", "AngryCount 2", "AngryCount 3", "AngryCount 4",
                                  "AngryCount 5", "AngryCount 6", "AngryCount 7"}));
    EXPECT_FALSE(visitor->CanPlayHitAudio) << "one hurt line, then a pause";
    EXPECT_FALSE(redFade->activeSelf());
    Advance(3.05f);
    EXPECT_TRUE(visitor->CanPlayHitAudio);

    Hit(1);
    EXPECT_EQ(visitor->angryCount, 7) << "furious hits no longer count";
    EXPECT_TRUE(redFade->activeSelf());
    Advance(3.9f);
    EXPECT_TRUE(LinesSinceSetUp("Dist").empty());
    EXPECT_FALSE(revivePanel->activeSelf());
    Advance(0.15f);
    ASSERT_EQ(LinesSinceSetUp("Dist").size(), 1u);
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(visitor->angryCount, 5) << "the revive offer calms the visitor";
    EXPECT_FALSE(redFade->activeSelf());
}

TEST_F(ReactionTest, PunchFromFurtherThanItsRangeMissesAndRepeats) {
    visitor->punchRange = 0.5f;
    Hit(8);
    Advance(4.05f);
    EXPECT_EQ(LinesSinceSetUp("Dist"), std::vector<std::string>{"Dist 1"});
    Advance(4.0f);
    EXPECT_EQ(LinesSinceSetUp("Dist").size(), 2u);
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_TRUE(redFade->activeSelf());
}

// A visitor walking away shows the overlay but does not punch; going back to the pool hides
// the overlay it left behind.
TEST_F(ReactionTest, FuriousVisitorThatIsNotCheckedDoesNotPunchAndHidesTheOverlayOnReset) {
    visitor->GoToRejectedPos1();
    Hit(8);
    EXPECT_TRUE(redFade->activeSelf());
    Advance(4.5f);
    EXPECT_TRUE(LinesSinceSetUp("Dist").empty());
    ASSERT_TRUE(RunUntil([&] { return !visitor->gameObject().activeSelf(); }, 30));
    EXPECT_FALSE(redFade->activeSelf());
    EXPECT_EQ(visitor->angryCount, 0);
}

// Knocked down while furious: calm 0.5 s after the fall, 7 down to 5, no more punches; three
// more hits make it furious again.
TEST_F(ReactionTest, KnockDownCalmsAFuriousVisitorAfterHalfASecond) {
    Hit(8);
    KnockDown{{0, 0, 20}, 0.05f}.Apply(*visitor);
    Advance(0.45f);
    EXPECT_TRUE(redFade->activeSelf());
    Advance(0.1f);
    EXPECT_EQ(visitor->angryCount, 5);
    EXPECT_FALSE(redFade->activeSelf());
    Advance(4.0f);
    EXPECT_TRUE(LinesSinceSetUp("Dist").empty());
    Hit(3);
    EXPECT_TRUE(redFade->activeSelf());
}

TEST_F(ReactionTest, HurtSoundFollowsTheChestSizeFemaleOnlyAbove50) {
    visitor->maleHurtSfx = Clip("male hurt");
    visitor->femaleHurtSfx = Clip("female hurt");
    EXPECT_EQ(visitor->HurtSfx(), visitor->maleHurtSfx.get()) << "a body without an outfit";
    visitor->outfitSystem = visitor->gameObject().AddComponent<OutfitSystem>();
    for (auto [size, female] : {std::pair{50.0f, false}, {50.5f, true}, {80.0f, true}}) {
        visitor->outfitSystem->ChestSize = size;
        EXPECT_EQ(visitor->HurtSfx(),
                  (female ? visitor->femaleHurtSfx : visitor->maleHurtSfx).get())
            << size;
    }
}

TEST_F(ReactionTest, BurningLastsThreeSecondsAfterTheLastFlame) {
    visitor->Burn();
    Advance(2.0f);
    visitor->Burn();
    Advance(2.9f);
    EXPECT_GE(visitor->burnTime, 0.0f);
    Advance(0.2f);
    EXPECT_LT(visitor->burnTime, 0.0f);
}

// Got up a metre aside, the visitor walks back to the counter two seconds after the call.
TEST_F(ReactionTest, ReturnToStandPositionWalksBackTwoSecondsLater) {
    visitor->transform().setPosition(manager->standPos->position() + Vector3{1, 0, 0});
    visitor->ReturnToStandPosition();
    Advance(1.9f);
    EXPECT_FALSE(visitor->startMoving);
    Advance(0.2f);
    EXPECT_TRUE(visitor->startMoving);
    ASSERT_TRUE(RunUntil([&] { return !visitor->startMoving; }, 5));
    EXPECT_LT(Vector3::Distance(visitor->transform().position(), manager->standPos->position()),
              0.3f);
}

// Carried off by a jet pack after it was already decided, the visitor has completed its level
// on its way out: the rejection leaves the level and the visitor alone.
TEST_F(ReactionTest, AJetPackRejectionOfADecidedVisitorDoesNothing) {
    visitor->GoToRejectedPos1();
    Advance(3.6f);
    int level = GameManager::levelNum();
    visitor->RejectedThroughJetPack();
    EXPECT_EQ(GameManager::levelNum(), level);
    EXPECT_TRUE(visitor->gameObject().activeSelf()) << "it walks on";
}
