// The shipped catalogue and pictures, and the game scene's shop corner, stands and offer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Sprite.h"
#include "game/outfits/DummyWearable.h"
#include "game/session/GameManager.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopManager.h"
#include "game/shop/SpecialOfferPanel.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/Wardrobe.h"
#include "services/ads/AdsManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

namespace {

// Resources come from the source tree and the network pieces are scripted. No scene is registered
// here; the test that needs the game scene adds the build list itself.
class ShopContentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        // The in-memory store starts out empty, so the value is written before anything loads
        // instead of being left to a default.
        engine::Prefs::SetInt("isTutorial", 0);
        engine::Resources::SetRoot(engine::testing::SourceAssets());
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
        engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Platform::Reset();
    }
};

TEST_F(ShopContentTest, EveryCatalogueEntryIsALooseItemWithAPriceAndASellEvent) {
    // The loaders and the wardrobe are registered first because the loop below loads every
    // catalogue path as a DummyWearable.
    scenekit::RegisterAssetLoaders();
    RegisterWardrobe();
    std::vector<std::string> paths = ShopCatalogue::Load();
    // A lower bound, so the catalogue can grow without a change here.
    EXPECT_GE(paths.size(), 10u);
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // The set's insert reports false in its second member when the path is already there,
        // which is how a duplicate shows.
        EXPECT_TRUE(seen.insert(path).second) << "listed twice";
        engine::Ref<DummyWearable> item = engine::Resources::Load<DummyWearable>(path);
        // Fatal, since the price and sell event are read through the item.
        ASSERT_TRUE(item);
        EXPECT_GT(item->price, 0);
        EXPECT_FALSE(item->sellEvent.empty());
    }
    // Each prop name must have a picture under icons/ with the prefix prop_, for example
    // icons/prop_taser; a missing one is named in the failure.
    for (const char* prop : {"taser", "pistol", "hammer", "bat", "glove", "water_gun",
                             "flame_thrower", "bomb", "spray", "jet_pack"})
        EXPECT_NE(scenekit::LoadSprite(std::string("icons/prop_") + prop), nullptr) << prop;
}

TEST_F(ShopContentTest, ACatalogueThatCannotBeReadLeavesTheRacksEmpty) {
    // The rows separate two kinds of bad input. A bad entry is dropped and the rest is kept: of
    // "A/B", 7 and "" one path remains and no error is set. A bad document, with items that is no
    // array, a top-level array or text that is not JSON, gives no paths and an error.
    struct Case {
        const char* text;
        size_t paths;
        bool error;
    } cases[] = {
        {R"({"items": ["A/B", "C/D"]})", 2, false},
        {R"({"items": ["A/B", 7, ""]})", 1, false},
        {R"({"items": "A/B"})", 0, true},
        {R"(["A/B"])", 0, true},
        {"not json", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ShopCatalogue::Read(c.text, error).size(), c.paths);
        EXPECT_EQ(!error.empty(), c.error);
    }
    // Both lines come from the second row, one for the number 7 and one for the empty string; the
    // rejected documents add none.
    EXPECT_EQ(log().Count("is not a template path; left out"), 2);
}

// The scene's shop shows four catalogue items with their prices; six props take turns on the
// three stands, locked, each with its picture; and the pop-up is the ad break's.
TEST_F(ShopContentTest, TheGameSceneStocksTheRacksAndRegistersTheOffer) {
    for (const engine::SceneEntry& entry : GameBuildList())
        AddScene(entry.name, entry.build);
    // The game scene is opened directly, without the loader scene before it, so the shop has to be
    // stocked without that scene's services.
    world().LoadScene(2);
    ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
    // GameManager being there does not yet mean the racks and stands are filled, so they get
    // another half second.
    Advance(0.5f);
    auto* shop = world().FindObjectOfType<ShopManager>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->ItemRacks.size(), 4u);
    for (const ItemRack& rack : shop->ItemRacks) {
        ASSERT_TRUE(rack.dummyWearable);
        // The label is compared with the price of the very item on the rack, so the test holds
        // whichever catalogue items were picked.
        EXPECT_EQ(rack.priceText->text, std::to_string(rack.dummyWearable->price));
        EXPECT_FALSE(rack.buyButton->available()) << "no money yet";
    }
    RewardedPropsHandler* shelf = RewardedPropsHandler::instance.get();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->propDisplayPoints.size(), 3u);
    EXPECT_EQ(shelf->props.size(), 6u);
    // All six props are checked for their ad flag and picture, shown or not, because any of them
    // may come up on a stand later.
    for (const engine::Ref<engine::GameObject>& entry : shelf->props) {
        SCOPED_TRACE(entry->name);
        auto* prop = entry->GetComponent<Grabbable>();
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(prop->isOnRewardedAd);
        EXPECT_TRUE(prop->adSprite) << "its picture for the offer";
    }
    for (const engine::Ref<engine::GameObject>& shown : shelf->currentActiveProps)
        EXPECT_TRUE(shown->GetComponent<Grabbable>()->IsRewardedProp()) << "locked on its stand";
    // The first child of each display point is the prop standing there, and it must be switched
    // on.
    for (const engine::Ref<engine::Transform>& point : shelf->propDisplayPoints)
        EXPECT_TRUE(point->GetChild(0)->gameObject().activeSelf());
    // The panel has to exist and the ad break's callback has to be set while the panel itself
    // stays closed, since nothing has asked for the offer yet.
    ASSERT_NE(SpecialOfferPanel::instance.get(), nullptr);
    EXPECT_TRUE(AdsManager::openSpecialOffer.IsSet());
    EXPECT_FALSE(SpecialOfferPanel::IsOpen());
}

}  // namespace
