#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "tests/services/ads/AdsFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// How the rewarded ads of a test go: watched to the end, closed halfway, or never filled.
enum class Ad { Watched, ClosedEarly, NoFill };

// A game scene of the controller, its two panels and a VIP standing at the counter with its
// offer open; the ad services and analytics outlive its reloads. The stand-in's viewer watches
// every rewarded ad to the end unless the ad does not fill.
class OffersTest : public ads_testing::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Control("ads.watch", "1");
        Prefs::SetInt("isTutorial", 0);
        Prefs::SetInt("Level", 3);
        AddScene("Game", [] { BuildGame(); });
        GameObject* analytics = Make("Analytics");
        analytics->AddComponent<KorvuAnalysisManager>();
        engine::DontDestroyOnLoad(*analytics);
        MakeFacade();
        BeforeAds();
        StartAds();
        world().LoadScene(0);
        Step();
        RunUntil([this] { return controller->IsRewardedAdAvailable(); }, 3.0f);
    }

    virtual void BeforeAds() {}

    static void BuildGame() {
        GameObject* root = GameObject::Create("GameManager");
        root->SetActive(false);
        auto* game = root->AddComponent<GameManager>();
        for (engine::Ref<engine::Transform>* point :
             {&game->spawnPos, &game->waitPos, &game->standPos, &game->acceptedPos,
              &game->acceptedPos2, &game->rejectedPos1, &game->rejectedPos2})
            *point = &GameObject::Create("Point")->transform();
        game->VipPanel = GameObject::Create("VipPanel");
        game->revivePanel = GameObject::Create("RevivePanel");
        game->revivePanel->SetActive(false);
        game->reviveCounterText = GameObject::Create("Counter")->AddComponent<engine::Text>();
        game->reviveFiller = GameObject::Create("Filler")->AddComponent<engine::Image>();

        GameObject* body = GameObject::Create("VIP");
        body->SetActive(false);  // stands still: only its state matters here
        auto* vip = body->AddComponent<Visitor>();
        vip->vipParticle = GameObject::Create("Sparkle", &body->transform());
        vip->visitorState = VisitorState::VipOffer;
        game->currentVisitor = vip;
        root->SetActive(true);
    }

    static GameManager& Game() { return *GameManager::instance; }
    static Visitor& Vip() { return *Game().currentVisitor; }

    void Answer(Ad ad) {
        Control("ads.close_early", ad == Ad::ClosedEarly ? "1" : "0");
        Control("ads.rewarded.fill", ad == Ad::NoFill ? "0" : "1");
    }

    // Until the ad asked for has been watched and closed.
    void WatchAd() {
        Step();
        ASSERT_TRUE(RunUntil([] { return sdk::ads::Mediation::Showing() == nullptr; }, 5.0f));
        Step(2);
    }

    int Events(const std::string& name) const {
        int count = 0;
        for (const engine::LogLine& line : log().lines)
            count += line.message == "Korvu_" + name;
        return count;
    }
};

// [SECTION] the VIP offer

// Fixtures whose rewarded ads all go one way.
class RewardedOffersTest : public OffersTest, public ::testing::WithParamInterface<Ad> {
protected:
    void BeforeAds() override { Answer(GetParam()); }
    bool rewarded() const { return GetParam() == Ad::Watched; }
};

const auto kAnswers = ::testing::Values(Ad::Watched, Ad::ClosedEarly, Ad::NoFill);

using VipAccept = RewardedOffersTest;

// Only a watched ad pays the tip and lets the VIP be inspected; without it the offer stays open
// and can still be refused.
TEST_P(VipAccept, PaysTheTipOnlyWhenTheAdRewarded) {
    bool rewarded = this->rewarded();
    Prefs::SetInt("money", 250);
    Game().VipPanelAccept();
    WatchAd();
    Advance(0.5f);

    EXPECT_EQ(GameManager::Money(), rewarded ? 1250 : 250);
    EXPECT_EQ(Game().VipPanel->activeSelf(), !rewarded);
    EXPECT_EQ(Vip().visitorState, rewarded ? VisitorState::Checking : VisitorState::VipOffer);
    EXPECT_EQ(Vip().vipParticle->activeSelf(), !rewarded) << "the sparkle shrinks away";
    if (rewarded) {
        EXPECT_EQ(Vip().vipParticle->transform().localScale(), engine::Vector3::zero());
        return;
    }
    Game().VipPanelReject();
    EXPECT_EQ(Vip().visitorState, VisitorState::Declined);
    EXPECT_FALSE(Game().VipPanel->activeSelf());
    EXPECT_EQ(GameManager::Money(), 250);
}

INSTANTIATE_TEST_SUITE_P(Answers, VipAccept, kAnswers);

struct RefusalCase {
    int level;
    const char* event;  // empty: none
};

class VipRefusal : public OffersTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(VipRefusal, SendsTheVisitorAwayAndReportsTheSkipUpToLevelFifty) {
    Prefs::SetInt("Level", GetParam().level);
    Game().VipPanelReject();
    Advance(4.0f);
    EXPECT_EQ(Vip().visitorState, VisitorState::Declined);
    EXPECT_FALSE(Game().VipPanel->activeSelf());
    EXPECT_EQ(GameManager::levelNum(), GetParam().level + 1) << "a refusal completes the level";
    int skips = 0;
    for (const engine::LogLine& line : log().lines)
        skips += line.message.rfind("Korvu_VIP_Level_", 0) == 0 && line.message.ends_with("_SKip");
    EXPECT_EQ(skips, *GetParam().event ? 1 : 0);
    if (*GetParam().event) {
        EXPECT_EQ(Events(GetParam().event), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, VipRefusal,
                         ::testing::Values(RefusalCase{3, "VIP_Level_1_SKip"},
                                           RefusalCase{48, "VIP_Level_16_SKip"},
                                           RefusalCase{51, ""}));

// [SECTION] the revive offer

// 9 down to 0 a second each while the filler runs from empty to full, then the level starts
// again: the scene is reloaded with the stored level and money as they were.
TEST_F(OffersTest, ReviveCountdownRunsNineToZeroThenReloadsTheSameLevel) {
    Prefs::SetInt("Level", 4);
    Prefs::SetInt("money", 70);
    engine::Ref<GameManager> before = GameManager::instance;
    Game().ShowRevivePanel();
    EXPECT_TRUE(Game().revivePanel->activeSelf());
    for (int shown = 9; shown >= 0; --shown) {
        Advance(shown == 9 ? 0.6f : 1.0f);
        ASSERT_EQ(Game().reviveCounterText->text, std::to_string(shown));
        EXPECT_NEAR(Game().reviveFiller->fillAmount(), 1.0f - shown / 9.0f, 1e-3f);
    }
    EXPECT_TRUE(before) << "0 is shown for its second too";
    ASSERT_TRUE(RunUntil([&] { return !before && GameManager::instance; }, 0.6f));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(GameManager::levelNum(), 4);
    EXPECT_EQ(GameManager::Money(), 70);
    EXPECT_FALSE(Game().revivePanel->activeSelf());
}

TEST_F(OffersTest, AnotherPunchDuringTheOfferStartsTheCountdownAgain) {
    Game().ShowRevivePanel();
    Advance(4.6f);
    EXPECT_EQ(Game().reviveCounterText->text, "5");
    Game().ShowRevivePanel();
    Advance(0.6f);
    EXPECT_EQ(Game().reviveCounterText->text, "9");
    engine::Ref<GameManager> before = GameManager::instance;
    Advance(9.0f);
    EXPECT_TRUE(before) << "the first countdown was stopped";
}

using ReviveAccept = RewardedOffersTest;

// A watched ad ends the offer and play goes on in the same scene; without the reward the
// countdown keeps running out.
TEST_P(ReviveAccept, EndsTheOfferOnlyWhenTheAdRewarded) {
    bool rewarded = this->rewarded();
    engine::Ref<GameManager> before = GameManager::instance;
    Game().ShowRevivePanel();
    Advance(1.0f);
    Game().Revive();
    WatchAd();
    EXPECT_EQ(Game().revivePanel->activeSelf(), !rewarded);
    Advance(12.0f);
    EXPECT_EQ(static_cast<bool>(before), rewarded);
    EXPECT_EQ(GameManager::levelNum(), 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviveAccept, kAnswers);

TEST_F(OffersTest, NoThanksReloadsAtOnceAndKeepsTheStoredProgress) {
    Prefs::SetInt("money", 40);
    engine::Ref<GameManager> before = GameManager::instance;
    Game().ShowRevivePanel();
    Advance(2.0f);
    Game().NoThanksRevived();
    Step(2);
    ASSERT_FALSE(before);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::levelNum(), 3);
    EXPECT_EQ(GameManager::Money(), 40);
    engine::Ref<GameManager> reloaded = GameManager::instance;
    Advance(10.0f);
    EXPECT_TRUE(reloaded) << "the old countdown died with its scene";
}

}  // namespace
