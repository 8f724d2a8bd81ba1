// The rewarded props' rotation on their stands, and the special offer the ad break opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Sprite.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/shop/SpecialOfferPanel.h"
#include "sdk/ads/Mediation.h"
#include "tests/game/shop/HandsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Three display points, each with its stand, in a row a metre ahead.
class RewardedPropsTest : public HandsTest {
protected:
    void SetUp() override {
        HandsTest::SetUp();
        GameObject* holder = Make("Rewarded Props");
        holder->SetActive(false);
        shelf = holder->AddComponent<RewardedPropsHandler>();
        for (int i = 0; i < 3; ++i) {
            engine::Transform& point = Make("Point", &holder->transform())->transform();
            point.setPosition({-1.0f + i, 1, 1});
            Make("Stand", &point)->SetActive(false);
            shelf->propDisplayPoints.emplace_back(&point);
        }
    }

    // `count` props in the pool, named "Prop0" …, each with its own picture.
    void FillPool(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* object = Make("Prop" + std::to_string(i));
            object->SetActive(false);
            object->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
            object->AddComponent<engine::BoxCollider>();
            auto* prop = object->AddComponent<Grabbable>();
            prop->isOnRewardedAd = true;
            prop->adSprite = engine::Sprite::Create(nullptr, "Picture" + std::to_string(i));
            shelf->props.emplace_back(object);
        }
    }

    void Start() {
        shelf->gameObject().SetActive(true);
        Step();
    }

    // The numbers of the props on the stands now, -1 for a dark stand.
    std::vector<int> OnStands() const {
        std::vector<int> shown;
        for (const engine::Ref<engine::Transform>& point : shelf->propDisplayPoints) {
            int found = -1;
            for (const engine::Ref<GameObject>& prop : shelf->currentActiveProps)
                if (prop->activeSelf() && prop->transform().position() == point->position())
                    found = std::stoi(prop->name.substr(4));
            bool standShown = point->GetChild(0)->gameObject().activeSelf();
            EXPECT_EQ(standShown, found >= 0) << "a stand shows exactly while a prop is on it";
            shown.push_back(found);
        }
        return shown;
    }

    Grabbable* Prop(int i) const { return shelf->props[i]->GetComponent<Grabbable>(); }

    RewardedPropsHandler* shelf = nullptr;
};

// [SECTION] the rotation

// Groups of three in pool order, wrapping; with fewer props than stands each shows once, and
// an empty pool leaves every stand dark.
TEST_F(RewardedPropsTest, TheGroupsRotateEveryTenSecondsWhateverThePoolSize) {
    struct Case {
        int pool;
        std::vector<std::vector<int>> groups;
    } cases[] = {
        {7, {{0, 1, 2}, {3, 4, 5}, {6, 0, 1}, {0, 1, 2}}},
        {3, {{0, 1, 2}, {0, 1, 2}}},
        {2, {{0, 1, -1}, {0, 1, -1}}},
        {0, {{-1, -1, -1}, {-1, -1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a pool of " + std::to_string(c.pool));
        FillPool(c.pool);
        Start();
        for (const std::vector<int>& group : c.groups) {
            EXPECT_EQ(OnStands(), group);
            Advance(RewardedPropsHandler::kRotationSeconds);
        }
        engine::Destroy(&shelf->gameObject());
        for (const engine::Ref<GameObject>& prop : shelf->props)
            engine::Destroy(prop.get());
        Step();
        SetUp();
    }
}

TEST_F(RewardedPropsTest, TakingPropsDarkensTheirStandsUntilTheNextGroup) {
    FillPool(6);
    Start();
    shelf->RemoveProp(*shelf->props[0]);
    shelf->RemoveProp(*shelf->props[1]);  // Prop2, now at position 1 of the pool
    EXPECT_EQ(OnStands(), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(shelf->props.size(), 4u);
    shelf->RemoveProp(*Make("Stranger"));
    EXPECT_EQ(shelf->props.size(), 4u) << "a prop not in the pool changes nothing";
    Advance(RewardedPropsHandler::kRotationSeconds);
    EXPECT_EQ(OnStands(), (std::vector<int>{5, 1, 3})) << "group 1: pool positions 3, 0, 1";
}

// Back home after a drop it joins the end of the pool; shown again, it stands locked on its
// stand instead of falling from it.
TEST_F(RewardedPropsTest, APropThatCameHomeIsShownAgainLockedOnItsStand) {
    FillPool(4);
    Start();
    Grabbable* taken = Prop(0);
    shelf->RemoveProp(taken->gameObject());
    hands->TryGrab(*taken);
    Advance(1.0f);
    hands->DropObject();
    Advance(5.5f);
    EXPECT_FALSE(taken->gameObject().activeSelf()) << "it left the counter for the pool";
    EXPECT_EQ(shelf->props.back().get(), &taken->gameObject());
    Advance(RewardedPropsHandler::kRotationSeconds);  // group 1: positions 3, 0, 1 of four
    ASSERT_TRUE(taken->gameObject().activeSelf());
    Vector3 at = taken->transform().position();
    Advance(1.0f);
    EXPECT_TRUE(taken->IsRewardedProp());
    EXPECT_EQ(taken->transform().position(), at);
}

// [SECTION] the special offer

class SpecialOfferTest : public RewardedPropsTest {
protected:
    void SetUp() override {
        RewardedPropsTest::SetUp();
        Control("ads.watch", "1");
        MakeFacade();
        GameObject* holder = Make("Special Offer");
        holder->SetActive(false);
        offer = holder->AddComponent<SpecialOfferPanel>();
        offer->panel = Make("Panel");
        offer->panel->SetActive(false);
        offer->button1Img = Make("Picture 1")->AddComponent<engine::Image>();
        offer->button2Img = Make("Picture 2")->AddComponent<engine::Image>();
        offer->rewardedPropsHandler = shelf;
        holder->SetActive(true);
        game->VipPanel = Make("VIP Panel");
        game->VipPanel->SetActive(false);
        game->revivePanel = Make("Revive Panel");
        game->revivePanel->SetActive(false);
        AdRemoteValues::timerAdDelay = 30;
    }

    bool Opened() const { return offer->panel->activeSelf(); }

    SpecialOfferPanel* offer = nullptr;
};

TEST_F(SpecialOfferTest, TheAdBreakOpensTwoDifferentPropsWithTheirPicturesAndTheMRec) {
    FillPool(2);
    Start();
    StartAdsAndWaitForSpacing();
    AdRemoteValues::timerAdDelay = 2;
    facade->ArmAdBreak(*game);
    Advance(2.0f);
    EXPECT_FALSE(Opened()) << "one frame after the count-down";
    Step(2);
    ASSERT_TRUE(Opened());
    ASSERT_TRUE(offer->grabbable1 && offer->grabbable2);
    EXPECT_NE(offer->grabbable1.get(), offer->grabbable2.get());
    EXPECT_EQ(offer->button1Img->sprite.get(), offer->grabbable1->adSprite.get());
    EXPECT_EQ(offer->button2Img->sprite.get(), offer->grabbable2->adSprite.get());
    EXPECT_TRUE(SpecialOfferPanel::IsOpen());
    Advance(1.0f);
    EXPECT_TRUE(log().Contains("Showing MRec"));
}

// With fewer than two props there is nothing to choose between: the pop-up stays shut and the
// count-down starts over.
TEST_F(SpecialOfferTest, WithFewerThanTwoPropsThePopUpStaysShutAndTheBreakStartsOver) {
    for (int pool : {1, 0}) {
        SCOPED_TRACE(pool);
        FillPool(pool);
        Start();
        offer->OpenPanel();
        Step(2);
        EXPECT_FALSE(Opened());
        EXPECT_EQ(facade->adBreakTimerCheck, 30.0f);
        Advance(1.1f);
        EXPECT_EQ(facade->adBreakTimerCheck, 29.0f) << "counting";
    }
}

// It opens a second after the last of the VIP and revive offers closes, and looks again after
// that second.
TEST_F(SpecialOfferTest, ThePopUpWaitsForTheOtherOffersAndLooksAgainAfterItsSecond) {
    FillPool(3);
    Start();
    game->VipPanel->SetActive(true);
    offer->OpenPanel();
    Advance(3.0f);
    EXPECT_FALSE(Opened());
    game->VipPanel->SetActive(false);
    Advance(0.5f);
    game->revivePanel->SetActive(true);
    Advance(0.7f);
    EXPECT_FALSE(Opened()) << "the revive offer came up during the second";
    game->revivePanel->SetActive(false);
    Advance(0.9f);
    EXPECT_FALSE(Opened());
    Advance(0.2f);
    EXPECT_TRUE(Opened());
}

TEST_F(SpecialOfferTest, AWatchedAdHandsThePropOverAndClosesThePopUp) {
    FillPool(3);
    Start();
    StartAdsAndWaitForSpacing();
    offer->OpenPanel();
    Step(2);
    ASSERT_TRUE(Opened());
    Grabbable* chosen = offer->grabbable2.get();
    offer->button2Click();
    ASSERT_TRUE(RunUntil([&] { return hands->grabbedObject.get() == chosen; }, 5.0f));
    EXPECT_TRUE(log().Contains("REWARDED ad shown for placement 'Special_item_popup'"));
    EXPECT_FALSE(Opened());
    EXPECT_EQ(std::count(shelf->props.begin(), shelf->props.end(),
                         engine::Ref<GameObject>(&chosen->gameObject())),
              0);
    EXPECT_EQ(facade->adBreakTimerCheck, 30.0f) << "closing arms the break again";
}

TEST_F(SpecialOfferTest, AnAdClosedEarlyLeavesThePopUpOpen) {
    Control("ads.close_early", "1");
    FillPool(3);
    Start();
    StartAdsAndWaitForSpacing();
    offer->OpenPanel();
    Step(2);
    offer->button1Click();
    Advance(4.0f);
    EXPECT_TRUE(Opened());
    EXPECT_FALSE(hands->grabbedObject);
    EXPECT_EQ(shelf->props.size(), 3u);
}

TEST_F(SpecialOfferTest, NoThanksShowsTheInterstitialAndArmsTheBreakUnlessItIsOff) {
    FillPool(3);
    Start();
    StartAdsAndWaitForSpacing();
    for (int delay : {30, 0}) {
        SCOPED_TRACE(delay);
        AdRemoteValues::timerAdDelay = delay;
        offer->OpenPanel();
        Step(2);
        offer->NoThanks();
        EXPECT_FALSE(Opened());
        EXPECT_EQ(facade->adBreakTimerCheck, static_cast<float>(delay));
        Advance(2.0f);
        EXPECT_EQ(facade->adBreakTimerCheck, delay > 0 ? delay - 2.0f : 0.0f);
        RunUntil([] { return sdk::ads::Mediation::Showing() == nullptr; }, 5.0f);
        AdRemoteValues::delayBtwAds = 0;
        Advance(1.0f);
    }
    EXPECT_TRUE(log().Contains("INTER ad shown for placement 'Inter_timer_ad'"));
}

// A VIP reaching the counter while the pop-up is on screen has its offer shown once the pop-up
// has closed: one offer at a time.
TEST_F(SpecialOfferTest, TheVipOfferWaitsWhileThePopUpIsOpen) {
    FillPool(2);
    Start();
    offer->OpenPanel();
    Step(2);
    ASSERT_TRUE(Opened());
    game->ShowVipPanel();
    Advance(3.0f);
    EXPECT_FALSE(game->VipPanel->activeSelf());
    offer->ClosePanel();
    Step(2);
    EXPECT_TRUE(game->VipPanel->activeSelf());
}

// The revive count-down holds while the pop-up is on screen.
TEST_F(SpecialOfferTest, TheReviveCountDownWaitsWhileTheOfferIsOpen) {
    FillPool(2);
    Start();
    game->reviveCounterText = Make("Count")->AddComponent<engine::Text>();
    offer->OpenPanel();
    Step(2);
    ASSERT_TRUE(Opened());
    game->ShowRevivePanel();
    Advance(5.0f);
    EXPECT_EQ(game->reviveCounterText->text, "9");
    offer->ClosePanel();
    Advance(2.05f);
    EXPECT_EQ(game->reviveCounterText->text, "7");
}

}  // namespace
