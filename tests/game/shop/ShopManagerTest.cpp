/*
 * Exercises a shop whose racks are stocked from a shuffled catalogue: paging, buying into the
 * hand, what a rack displays, and the limits on money. The fixture registers item templates whose
 * price encodes their number, and OpenShop builds a shop around a chosen catalogue and sum of
 * money. Purchases and page turns call the shop's methods directly, and the tests read the result
 * back from the racks, the hand and the balance. Since the shuffle makes the order unpredictable,
 * items are identified by price, position or material count. OpenShop has to run before a test
 * uses the shop, and extra templates are registered before it.
 */
#include "game/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/outfits/DummyWearable.h"
#include "game/shop/ShopButton.h"
#include "tests/game/shop/HandsFixture.h"

using engine::GameObject;
using engine::Material;

namespace {

// Must not exceed ten: Shown() takes an item's number from the last character of its path, so an
// Item12 would be read as number 2.
constexpr int kCatalogue = 10;

// Ten loose items "Test/Loose/Item0" … "Item9" priced 10, 20, … 100, and a shop of four racks
// in a row two metres in front of the player.
class ShopManagerTest : public HandsTest {
protected:
    void SetUp() override {
        HandsTest::SetUp();
        for (int i = 0; i < kCatalogue; ++i)
            RegisterItem(Path(i), 10 * (i + 1), {"Item_Outfit_Cloth"});
    }

    static std::string Path(int i) { return "Test/Loose/Item" + std::to_string(i); }

    static void RegisterItem(const std::string& path, int price,
                             std::vector<std::string> materials) {
        // The lambda captures by value because it outlives this call; references to the arguments
        // would dangle by the time an item is created.
        engine::Resources::RegisterTemplate(path, [path, price, materials] {
            auto root = engine::World::Current().CreateDetached(path);
            // The root is inactive while its components are added and is handed over that way, so
            // nothing runs on a half-built item.
            root->SetActive(false);
            root->AddComponent<engine::Rigidbody>();
            root->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
            GameObject* visual = GameObject::Create("Visual", &root->transform());
            auto* renderer =
                visual->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
            std::vector<Material*> shown;
            for (const std::string& name : materials)
                shown.push_back(Material::Create(name));
            renderer->setSharedMaterials(shown);
            auto* item = root->AddComponent<DummyWearable>();
            item->rend = renderer;
            item->price = price;
            // Keeps what follows the last slash: "Test/Loose/Item3" gives "Sell_Item3".
            item->sellEvent = "Sell_" + path.substr(path.rfind('/') + 1);
            return root;
        });
    }

    // The shop with the catalogue `paths` and `money` to spend, started.
    void OpenShop(std::vector<std::string> paths, int money = 1000) {
        game->setMoney(money);
        GameObject* holder = Make("Shop");
        // The holder stays inactive until the paths, the particles and the four racks are in
        // place, so the shop starts with its complete setup.
        holder->SetActive(false);
        shop = holder->AddComponent<ShopManager>();
        shop->itemPaths = std::move(paths);
        shop->cashBlastParticle = Make("Cash")->AddComponent<engine::ParticleSystem>();
        shop->cashBlastParticle->Stop();
        for (int i = 0; i < 4; ++i) {
            engine::Transform& rack = Make("Rack")->transform();
            // Puts the racks at x = -1.5, -0.5, 0.5 and 1.5.
            rack.setPosition({-1.5f + i * 1.0f, 0, 2});
            ItemRack shelf;
            shelf.spanwPoint = &Make("Point", &rack)->transform();
            shelf.priceText = Make("Price", &rack)->AddComponent<engine::TextMesh>();
            GameObject* button = Make("Buy", &rack);
            button->SetActive(false);
            shelf.buyButton = button->AddComponent<ShopButton>();
            shelf.buyButton->buttonObj = &button->transform();
            button->SetActive(true);
            shop->ItemRacks.push_back(shelf);
        }
        holder->SetActive(true);
        Step(2);
    }

    static std::vector<std::string> Catalogue(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(Path(i));
        return paths;
    }

    // The catalogue positions the racks show, read from what stands on them.
    std::vector<int> Shown() const {
        // Gives one entry per rack: -1 for an empty one, otherwise the index in the shuffled
        // itemPaths, not the item's number. The price leads back to the path: 30 matches the path
        // ending in 2, since 10 * (2 + 1) = 30. It works only for paths that end in a digit,
        // because std::stoi throws on a letter.
        std::vector<int> positions;
        for (const ItemRack& rack : shop->ItemRacks) {
            if (!rack.dummyWearable) {
                positions.push_back(-1);
                continue;
            }
            auto at = std::find_if(shop->itemPaths.begin(), shop->itemPaths.end(),
                                   [&](const std::string& path) {
                                       return rack.dummyWearable->price ==
                                              10 * (std::stoi(path.substr(path.size() - 1)) + 1);
                                   });
            positions.push_back(static_cast<int>(at - shop->itemPaths.begin()));
        }
        return positions;
    }

    ShopManager* shop = nullptr;
};

// [SECTION] the catalogue and its pages

TEST_F(ShopManagerTest, ShopStartShufflesTheWholeCatalogueOntoTheRacksWithTheirPrices) {
    OpenShop(Catalogue(kCatalogue));
    // Sorting a copy leaves the shop's order alone. With one-digit numbers the alphabetical order
    // is also the numeric one, so the result can be compared directly with Catalogue().
    std::vector<std::string> sorted = shop->itemPaths;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Catalogue(kCatalogue)) << "a shuffle, nothing lost or doubled";
    // These are positions in the shuffled list, so the first page reads 0 to 3 whichever items the
    // shuffle put there.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    for (const ItemRack& rack : shop->ItemRacks)
        EXPECT_EQ(rack.priceText->text, std::to_string(rack.dummyWearable->price));
    Advance(0.3f);
    EXPECT_EQ(shop->ItemRacks[0].dummyWearable->transform().localScale(), engine::Vector3::one())
        << "grown to its size in the hand";
}

// The left step wraps to the end however few items there are; with none the racks stay empty.
TEST_F(ShopManagerTest, PagesWrapBothWaysWhateverTheCatalogueSize) {
    // A page moves by the four racks and wraps: 8 + 4 = 12 gives 2 of 10, and 0 - 4 gives 6. With
    // 3 items, -4 has to wrap twice to reach 2, so adding the count once would still leave a
    // negative index. Catalogues smaller than four repeat along the racks.
    struct Case {
        const char* name;
        int count;
        int from;
        bool right;
        std::vector<int> shown;
    } cases[] = {
        {"right from 8 of 10", 10, 8, true, {2, 3, 4, 5}},
        {"left from 0 of 10", 10, 0, false, {6, 7, 8, 9}},
        {"left from 0 of 3", 3, 0, false, {2, 0, 1, 2}},
        {"right from 1 of 2", 2, 1, true, {1, 0, 1, 0}},
        {"left with an empty catalogue", 0, 0, false, {-1, -1, -1, -1}},
        {"right with an empty catalogue", 0, 0, true, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenShop(Catalogue(c.count));
        shop->itemIndex = c.from;
        c.right ? shop->RightButton() : shop->LeftButton();
        EXPECT_EQ(Shown(), c.shown);
        // Compares the shop's own answer with what Shown() derived from the items standing there,
        // so the two cannot drift apart.
        for (int rack = 0; rack < 4; ++rack)
            EXPECT_EQ(shop->PositionOnRack(rack), c.shown[rack]);
        engine::Destroy(&shop->gameObject());
        Step();
    }
}

TEST_F(ShopManagerTest, AnEntryWithoutAnItemLeavesItsRackEmptyAndUnbuyable) {
    OpenShop({Path(0), "Test/Loose/Nothing", Path(2)});
    EXPECT_TRUE(log().Contains("Could not load DummyWearable at path: Test/Loose/Nothing"));
    // The shuffle can put the bad path on any of the first three racks. The fourth wraps round to
    // the first entry, so it need not be searched.
    int missing = shop->ItemRacks[0].dummyWearable ? (shop->ItemRacks[1].dummyWearable ? 2 : 1) : 0;
    EXPECT_FALSE(shop->ItemRacks[missing].dummyWearable);
    EXPECT_EQ(shop->ItemRacks[missing].priceText->text, "");
    // The empty rack and the two indices outside 0 to 3 must be ignored, with no charge and
    // nothing put in the hand.
    shop->ItemBuyButton(missing);
    shop->ItemBuyButton(7);
    shop->ItemBuyButton(-1);
    EXPECT_EQ(GameManager::Money(), 1000);
    EXPECT_FALSE(hands->grabbedObject);
}

// [SECTION] buying

TEST_F(ShopManagerTest, BuyingTakesThePriceHandsTheItemOverAndRestocksTheRackWithACopy) {
    // With a single entry the refill has to be the same kind of item, so a different pointer at
    // the same price proves a fresh copy.
    OpenShop({Path(4)}, 50);
    DummyWearable* item = shop->ItemRacks[0].dummyWearable.get();
    shop->ItemBuyButton(0);
    EXPECT_EQ(GameManager::Money(), 0) << "exactly the price";
    EXPECT_TRUE(log().Contains("ItemBuyButtonPressed"));
    EXPECT_TRUE(shop->cashBlastParticle->isPlaying());
    EXPECT_EQ(hands->grabbedObject.get(), item);
    EXPECT_TRUE(item->bought);
    DummyWearable* copy = shop->ItemRacks[0].dummyWearable.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_FALSE(copy->bought);
    EXPECT_EQ(copy->price, 50);
    Advance(0.4f);
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3::zero()) << "it waits 0.5 s";
    // Now 0.8 s after the purchase: the 0.5 s wait is over and the copy has had 0.3 s to grow.
    Advance(0.4f);
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3::one());
}

TEST_F(ShopManagerTest, TooLittleMoneyBuysNothingAndTheRackSaysWhy) {
    // The prices are 50 and 10, so 49 is one short for the first and ample for the second; the
    // shuffle decides which rack holds which.
    OpenShop({Path(4), Path(0)}, 49);
    int dear = shop->ItemRacks[0].dummyWearable->price == 50 ? 0 : 1;
    int cheap = 1 - dear;
    EXPECT_FALSE(shop->ItemRacks[dear].buyButton->available());
    EXPECT_EQ(shop->ItemRacks[dear].priceText->color, shop->unaffordableColor);
    EXPECT_TRUE(shop->ItemRacks[cheap].buyButton->available());
    EXPECT_EQ(shop->ItemRacks[cheap].priceText->color, shop->affordableColor);

    // Calling the method directly bypasses the greyed-out button, so the shop itself has to refuse
    // the sale.
    shop->ItemBuyButton(dear);
    EXPECT_EQ(GameManager::Money(), 49);
    EXPECT_FALSE(hands->grabbedObject);
    EXPECT_FALSE(shop->cashBlastParticle->isPlaying());

    game->setMoney(50);
    Step();
    EXPECT_TRUE(shop->ItemRacks[dear].buyButton->available()) << "the rack follows the money";
}

TEST_F(ShopManagerTest, ASecondPurchaseFromTheRackDropsTheFirstFromTheHand) {
    OpenShop({Path(0)}, 100);
    DummyWearable* first = shop->ItemRacks[0].dummyWearable.get();
    shop->ItemBuyButton(0);
    // Gives the restocked copy time to finish its delay and growth before it is bought in turn.
    Advance(1.0f);
    DummyWearable* second = shop->ItemRacks[0].dummyWearable.get();
    shop->ItemBuyButton(0);
    // Two purchases at 10 each: 100 - 20 = 80.
    EXPECT_EQ(GameManager::Money(), 80);
    EXPECT_EQ(hands->grabbedObject.get(), second);
    EXPECT_FALSE(first->isHeld);
    EXPECT_EQ(first->transform().parent(), nullptr);
}

// Only the buy button takes an item: on display it neither falls nor catches the aim.
TEST_F(ShopManagerTest, AnItemOnARackCannotBeAimedAtOrGrabbed) {
    OpenShop({Path(0)});
    Advance(0.3f);
    DummyWearable* item = shop->ItemRacks[0].dummyWearable.get();
    // Recorded before a full second passes, in which an item with a freely moving rigidbody would
    // have dropped visibly.
    engine::Vector3 at = item->transform().position();
    Aim(at);
    Advance(1.0f);
    EXPECT_FALSE(hands->targetedObject || hands->targetedDummy);
    EXPECT_EQ(item->transform().position(), at);
    Release(*input->mobileInputs.grabButton);
    Advance(1.0f);
    EXPECT_FALSE(hands->grabbedObject);
}

// A rack shows the clothing of an item, not the skin it was cut around.
TEST_F(ShopManagerTest, ARackItemShowsItsClothingMaterialsOnly) {
    // The skin material is removed and its slot refilled by repeating the clothing from the start,
    // so three slots stay three: Cloth, Trim, Cloth. An item with nothing but skin keeps its
    // materials. The lower-case "skin" checks that case is ignored: if Glove_skin_B counted as
    // clothing, it would fill both slots.
    RegisterItem("Test/Loose/Mixed", 10, {"Shirt_Outfit_Cloth", "Visitor_Skin_Arm", "Shirt_Trim"});
    RegisterItem("Test/Loose/AllSkin", 10, {"Glove_Skin_A", "Glove_skin_B"});
    RegisterItem("Test/Loose/OneSkin", 10, {"Mask_Skin"});
    OpenShop({"Test/Loose/Mixed"});
    auto names = [&](int rack) {
        std::vector<std::string> shown;
        for (Material* material : shop->ItemRacks[rack].dummyWearable->rend->sharedMaterials())
            shown.push_back(material->name);
        return shown;
    };
    EXPECT_EQ(names(0),
              (std::vector<std::string>{"Shirt_Outfit_Cloth", "Shirt_Trim", "Shirt_Outfit_Cloth"}));
    shop->itemPaths = {"Test/Loose/AllSkin", "Test/Loose/OneSkin"};
    shop->RightButton();
    // Two materials against one tell the items apart, whichever rack each landed on.
    int allSkin = shop->ItemRacks[0].dummyWearable->rend->materialCount() == 2 ? 0 : 1;
    EXPECT_EQ(names(allSkin), (std::vector<std::string>{"Glove_Skin_A", "Glove_skin_B"}));
    EXPECT_EQ(names(1 - allSkin), std::vector<std::string>{"Mask_Skin"});
}

// [SECTION] money

TEST_F(ShopManagerTest, MoneyNeverGoesNegativeOrWraps) {
    // Results are clamped to 0 and INT_MAX: 50 - 80 gives 0, not -30, and INT_MAX - 5 + 1000 stops
    // at INT_MAX, where plain int addition would overflow.
    struct Case {
        int stored;
        int added;
        int result;
    } cases[] = {{50, -80, 0}, {INT_MAX - 5, 1000, INT_MAX}, {10, INT_MIN, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added));
        // Writes the stored amount directly, so the case tests AddMoney without relying on
        // setMoney, whose own lower limit is checked after the loop.
        engine::Prefs::SetInt("money", c.stored);
        game->AddMoney(c.added);
        EXPECT_EQ(GameManager::Money(), c.result);
    }
    game->setMoney(-3);
    EXPECT_EQ(GameManager::Money(), 0);
}

}  // namespace
