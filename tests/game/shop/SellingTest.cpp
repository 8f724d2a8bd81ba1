// The hands at the shop corner: selling the clothing in hand to the shopkeeper, and pressing the
// shop's buttons.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "game/outfits/DummyWearable.h"
#include "game/shop/ShopButton.h"
#include "game/shop/Shopkeeper.h"
#include "tests/game/shop/HandsFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The shopkeeper two metres ahead, a shop button to the right, the sell point above the
// shopkeeper, and a loose item priced 50 in the hand.
class SellingTest : public HandsTest {
protected:
    void SetUp() override {
        HandsTest::SetUp();
        GameObject* man = Make("Shopkeeper");
        man->transform().setPosition({0, 0, 2});
        man->AddComponent<engine::BoxCollider>()->setSize({0.5f, 2.0f, 0.5f});
        shopkeeper = man->AddComponent<Shopkeeper>();
        shopkeeper->outline = man->AddComponent<engine::Outline>();
        hands->sellPos = &Make("Sell Point")->transform();
        hands->sellPos->setPosition({0, 1, 2});
        hands->cashParticle = Make("Cash")->AddComponent<engine::ParticleSystem>();
        hands->cashParticle->Stop();

        GameObject* button = Make("Shop Button");
        button->SetActive(false);
        button->transform().setPosition({2, 0, 2});
        button->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
        shopButton = button->AddComponent<ShopButton>();
        shopButton->buttonObj = &button->transform();
        shopButton->outline = button->AddComponent<engine::Outline>();
        button->SetActive(true);

        item = MakeLoose("Sell_Hat_Fedora");
        game->setMoney(100);
        Step();
    }

    DummyWearable* MakeLoose(const char* sellEvent) {
        GameObject* object = Make("Fedora");
        object->SetActive(false);
        object->transform().setPosition({0, -1, 0.5f});
        object->AddComponent<engine::Rigidbody>();
        object->AddComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        auto* loose = object->AddComponent<DummyWearable>();
        loose->price = 50;
        loose->sellEvent = sellEvent;
        object->SetActive(true);
        return loose;
    }

    // The item in hand, settled, and the aim on the shopkeeper for the next check.
    void HoldUpToShopkeeper(DummyWearable& loose) {
        hands->TryGrab(loose);
        Advance(1.0f);
        Aim({0, 1, 2});
        Advance(0.25f);
    }

    const Inputs& buttons() const { return input->mobileInputs; }

    Shopkeeper* shopkeeper = nullptr;
    ShopButton* shopButton = nullptr;
    DummyWearable* item = nullptr;
};

TEST_F(SellingTest, ClothingHeldUpToTheShopkeeperShowsTheSellButtonAndItsPrice) {
    Aim({0, 1, 2});
    Advance(0.25f);
    EXPECT_FALSE(hands->targetedShopkeeper) << "an empty hand has nothing to sell";
    EXPECT_FALSE(buttons().sellButton->gameObject().activeSelf());

    HoldUpToShopkeeper(*item);
    EXPECT_EQ(hands->targetedShopkeeper.get(), shopkeeper);
    EXPECT_TRUE(buttons().sellButton->gameObject().activeSelf());
    EXPECT_TRUE(buttons().sellButton->Interactable);
    EXPECT_FALSE(buttons().useButton->gameObject().activeSelf());
    EXPECT_TRUE(hands->priceBg->activeSelf());
    EXPECT_EQ(hands->priceText->text, "+$50");
    EXPECT_TRUE(shopkeeper->outline->enabled());

    Aim({0, 5, 2});
    Advance(0.6f);
    EXPECT_FALSE(hands->targetedShopkeeper);
    EXPECT_FALSE(hands->priceBg->activeSelf());
    EXPECT_FALSE(shopkeeper->outline->enabled()) << "its highlight fades out";
}

// The money comes at the press; the item flies to the shopkeeper, shrinks, and the coins burst
// as it goes, 0.4 s later.
TEST_F(SellingTest, SellingPaysAtOnceSendsTheEventAndTheItemVanishesWithTheCash) {
    HoldUpToShopkeeper(*item);
    engine::Ref<DummyWearable> sold(item);
    Release(*buttons().sellButton);
    Step();
    EXPECT_EQ(GameManager::Money(), 150);
    EXPECT_TRUE(log().Contains("Sell Pressed"));
    EXPECT_EQ(Events("Sell_Hat_Fedora"), 1);
    EXPECT_FALSE(hands->grabbedObject);
    EXPECT_EQ(sold->transform().parent(), nullptr);
    EXPECT_FALSE(hands->cashParticle->isPlaying());

    Release(*buttons().sellButton);
    Step();
    EXPECT_EQ(GameManager::Money(), 150) << "nothing left to sell";
    Advance(0.45f);
    EXPECT_FALSE(sold);
    EXPECT_TRUE(hands->cashParticle->isPlaying());
}

TEST_F(SellingTest, AnItemWithoutASellEventSendsNoEvent) {
    engine::Destroy(&item->gameObject());
    DummyWearable* unnamed = MakeLoose("");
    HoldUpToShopkeeper(*unnamed);
    int before = log().Count("Korvu_");
    Release(*buttons().sellButton);
    Advance(0.5f);
    EXPECT_EQ(GameManager::Money(), 150);
    EXPECT_EQ(log().Count("Korvu_"), before);
}

// The sale ends the tutorial's step that waits for one, and says which step it was.
TEST_F(SellingTest, ASaleEndsTheTutorialStepThatWaitsForIt) {
    engine::Prefs::SetInt("isTutorial", 1);
    game->tutorialData.resize(5);
    game->tutorialData[3].waitsFor = {TutorialCue::Sold};
    game->tutorialIndex = 3;
    HoldUpToShopkeeper(*item);
    Release(*buttons().sellButton);
    Advance(0.3f);
    EXPECT_EQ(game->tutorialIndex, 3) << "not before the item is gone";
    Advance(0.2f);
    EXPECT_EQ(game->tutorialIndex, 4);
    EXPECT_TRUE(log().Contains("Tutorial 3"));
}

// A shop button is taken whatever is in hand: the press button takes the grab button's place,
// and pressing it pulses the button and raises its event once.
TEST_F(SellingTest, APressOnAnAimedShopButtonPressesIt) {
    int pressed = 0;
    shopButton->OnButtonPress.Add([&pressed] { ++pressed; });
    Aim({2, 0, 2});
    Advance(0.25f);
    EXPECT_EQ(hands->targetedShopButton.get(), shopButton);
    EXPECT_TRUE(shopButton->outline->enabled());
    EXPECT_TRUE(buttons().pressButton->gameObject().activeSelf());
    EXPECT_FALSE(buttons().grabButton->gameObject().activeSelf());

    Release(*buttons().pressButton);
    Step();
    EXPECT_EQ(pressed, 1);
    Advance(0.1f);
    EXPECT_GT(shopButton->transform().localScale().x, 1.05f);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(shopButton->transform().localScale().x, 1.0f);

    hands->TryGrab(*item);
    Advance(1.0f);
    EXPECT_EQ(hands->targetedShopButton.get(), shopButton) << "still, with clothing in hand";
    Release(*buttons().pressButton);
    Step();
    EXPECT_EQ(pressed, 2);

    Aim({0, 5, 2});
    Advance(0.25f);
    EXPECT_FALSE(hands->targetedShopButton);
    EXPECT_FALSE(buttons().pressButton->gameObject().activeSelf());
    EXPECT_TRUE(buttons().grabButton->gameObject().activeSelf());
}

}  // namespace
