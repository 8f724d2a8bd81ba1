/*
 * Follows a piece of clothing between its worn form and the loose copy that a hand carries: pulled
 * off, dropped, given back or put on again. Each record made here ties together a worn template, a
 * bare body part and a loose template. Grabbing the worn item creates its loose copy at once,
 * while the bare part takes the slot and the hair reappears later in the pull, so the tests move
 * time in parts of the 0.2 second grab. Items that vanish on the way are held by Ref, since a raw
 * pointer to them would dangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Outline.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/MakeSeeThrough.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableData.h"
#include "tests/game/outfits/OutfitFixture.h"

using engine::GameObject;
using engine::Material;
using engine::Ref;

namespace {

// A null entry becomes "(none)", so a missing material shows up as a mismatch in the comparison
// instead of a crash.
std::vector<std::string> Names(const std::vector<Material*>& materials) {
    std::vector<std::string> names;
    for (const Material* material : materials)
        names.push_back(material ? material->name : "(none)");
    return names;
}

// A hat with its record: the worn form on the head, the loose form, and the bare head that
// takes its slot; the character has long hair whose strands a hat tucks away.
class WearableTest : public OutfitTest {
protected:
    void SetUp() override {
        // The character has to exist first, because the hair worn below goes onto it. The strands
        // start switched off so that a test can see them being shown.
        MakeCharacter();
        hat = MakeRecord("Fedora", OutfitType::Hat, "Head");
        top = MakeRecord("Shirt", OutfitType::Top, "Chest");
        Outfit* hair = Wear(*MakePiece("LongHair", OutfitType::HairBack, {.attachPoint = "Head"}));
        strands = Make("Strands", &hair->transform());
        strands->SetActive(false);
        grabPoint = &Make("Hand")->transform();
    }

    WearableData* MakeRecord(const std::string& name, OutfitType type, const std::string& bone) {
        // The records are held by pointer so that growing the vector does not move them; hat, top
        // and the components keep raw addresses into them.
        records.push_back(std::make_unique<WearableData>());
        WearableData* data = records.back().get();
        data->wearableName = name;
        data->type = type;
        Outfit* worn = MakePiece(name, type, {.attachPoint = bone});
        auto* wearable = worn->gameObject().AddComponent<Wearable>();
        wearable->data = data;
        wearable->type = type;
        wearable->rend = MeshOf(*worn);
        wearable->GetBackToInitialPosition = false;
        data->wearable = &worn->gameObject();
        data->nakedBodyPart =
            &MakePiece("Bare" + name, type, {.attachPoint = bone, .naked = true})->gameObject();
        GameObject* loose = Make(name + "_Loose");
        // Switched off before the component is added, so that data and rend are set before it
        // first wakes.
        loose->SetActive(false);
        auto* dummy = loose->AddComponent<DummyWearable>();
        dummy->data = data;
        dummy->rend =
            Make("Visual", &loose->transform())->AddComponent<engine::SkinnedMeshRenderer>();
        data->dummyWearable = loose;
        return data;
    }

    Wearable* WearItem(WearableData& data, std::vector<const char*> materials = {"Felt_Outfit_A"}) {
        GameObject* copy = engine::Instantiate(*data.wearable, &system->transform());
        auto* worn = copy->GetComponent<Wearable>();
        std::vector<Material*> list;
        for (const char* name : materials)
            list.push_back(Material::Create(name));
        worn->rend->setSharedMaterials(list);
        // Activated last, when the materials are already in place. The returned pointer is good
        // only until the bare part replaces the item.
        copy->SetActive(true);
        return worn;
    }

    std::vector<std::unique_ptr<WearableData>> records;
    WearableData* hat = nullptr;
    WearableData* top = nullptr;
    Ref<GameObject> strands;
    engine::Transform* grabPoint = nullptr;
};

TEST_F(WearableTest, PullingAHatOffLeavesTheBareHeadAndShowsTheHairItHid) {
    Ref<Wearable> worn(WearItem(*hat));
    worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    ASSERT_TRUE(worn->dummyInstance);
    EXPECT_EQ(worn->dummyInstance->transform().parent(), grabPoint);
    EXPECT_TRUE(worn->dummyInstance->isHeld);
    // Halfway through the 0.2 second pull the worn hat is gone and the bare head holds the slot,
    // but the strands are still hidden; they appear only by the end of it.
    Advance(0.1f);
    EXPECT_FALSE(worn);
    engine::Transform* slot = system->GetOutfit(OutfitType::Hat);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->gameObject().GetComponent<Outfit>()->IsNaked);
    EXPECT_FALSE(strands->activeSelf());
    Advance(0.1f);
    EXPECT_TRUE(strands->activeSelf());
}

TEST_F(WearableTest, PullingATopOffChangesNoHair) {
    WearItem(*top)->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    // Runs past the whole pull, to the point where a hat would already have shown the strands.
    Advance(0.3f);
    EXPECT_TRUE(system->GetOutfit(OutfitType::Top)->gameObject().GetComponent<Outfit>()->IsNaked);
    EXPECT_FALSE(strands->activeSelf());
}

// The loose copy wears the clothing materials of the worn item, repeated to the same count;
// skin ones ("skin" or "Skin", nothing else) stay behind.
TEST_F(WearableTest, TheLooseCopyTakesTheClothingMaterialsOnly) {
    // In the third case the middle material is skin, which leaves A and C; filling three places
    // again wraps round to A. With skin alone there is nothing to repeat, so the list is empty.
    // "SKIN" in capitals does not count as skin.
    const struct {
        std::vector<const char*> worn;
        std::vector<std::string> loose;
    } cases[] = {
        {{"Felt_Outfit_A"}, {"Felt_Outfit_A"}},
        {{"Body_Skin_A", "bare_skin"}, {}},
        {{"Felt_Outfit_A", "Arm_Skin_B", "Band_Outfit_C"},
         {"Felt_Outfit_A", "Band_Outfit_C", "Felt_Outfit_A"}},
        {{"SKIN_Outfit_A"}, {"SKIN_Outfit_A"}},
    };
    for (const auto& item : cases) {
        Wearable* worn = WearItem(*hat, item.worn);
        worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
        DummyWearable& loose = *worn->dummyInstance;
        std::vector<std::string> names;
        for (const std::string& name : Names(loose.rend->materials()))
            names.push_back(name.substr(0, name.find(" (Instance)")));
        EXPECT_EQ(names, item.loose) << item.worn.front();
        // One entry per worn material, even in the skin-only case: two entries here although the
        // renderer's list is empty.
        EXPECT_EQ(loose.wearableMats.size(), item.worn.size());
        // Lets the pull finish before the next case puts another hat into the same slot. The worn
        // pointer is not used after this.
        Advance(0.3f);
    }
}

TEST_F(WearableTest, ASecondGrabReusesTheLooseCopy) {
    Wearable* worn = WearItem(*hat, {"Felt_Outfit_A", "Band_Outfit_B"});
    worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    DummyWearable* first = worn->dummyInstance.get();
    // Grabbed again within the same frame, while the worn item still exists. The count below must
    // stay at two; taking the materials over a second time would make it four.
    worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    EXPECT_EQ(worn->dummyInstance.get(), first);
    EXPECT_EQ(first->wearableMats.size(), 2u);
}

// Dropped, it lies on the layer it had before the hand took it; taken again in time, it does
// not fly home.
TEST_F(WearableTest, ADroppedItemKeepsItsLayerAndIsNotSentHomeWhileHeldAgain) {
    GameObject* loose = engine::Instantiate(*hat->dummyWearable);
    loose->setLayer(9);
    loose->SetActive(true);
    auto* dummy = loose->GetComponent<DummyWearable>();
    Step();
    dummy->Grab(*grabPoint, 0.1f, engine::Ease::OutQuad);
    EXPECT_EQ(loose->layer(), 2);
    dummy->Drop();
    EXPECT_EQ(loose->layer(), 9);
    EXPECT_FALSE(dummy->isHeld);
    // Taken again 2 seconds after the drop and then watched for 4 more. A return still pending
    // from the drop would have six seconds in all to pull the item out of the hand.
    Advance(2.0f);
    dummy->Grab(*grabPoint, 0.1f, engine::Ease::OutQuad);
    Advance(4.0f);
    EXPECT_EQ(loose->transform().parent(), grabPoint);
}

TEST_F(WearableTest, PuttingALooseItemOnABareSlotWearsItInItsColours) {
    Wearable* worn = WearItem(*hat, {"Felt_Outfit_A"});
    // The colour is set on the renderer's own material and has to survive two handovers: worn item
    // to loose copy, then loose copy to the newly worn item.
    worn->rend->materials()[0]->SetColor("_Color_1", engine::Color::red());
    worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    Ref<DummyWearable> loose = worn->dummyInstance;
    // Right after the grab the worn hat still fills the slot, so the copy cannot go on; 0.1
    // seconds later the bare head is there and it can.
    EXPECT_FALSE(loose->CanBeWornBy(*system));
    Advance(0.1f);
    ASSERT_TRUE(loose->CanBeWornBy(*system));

    Wearable* back = loose->WearOn(*system);
    ASSERT_NE(back, nullptr);
    Step();
    EXPECT_FALSE(loose);
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), &back->transform());
    EXPECT_EQ(back->rend->MaterialForDrawing(0)->GetColor("_Color_1"), engine::Color::red());
    EXPECT_TRUE(log().Contains("Fedora put on Character"));
}

// Given back before the bare part comes: the copy flies onto the worn item and goes.
TEST_F(WearableTest, ALooseCopyReturnedToItsWornItemFliesBackAndGoes) {
    Wearable* worn = WearItem(*hat);
    worn->RestoreDummy();  // no copy yet: nothing happens
    worn->Grab(*grabPoint, 0.2f, engine::Ease::OutQuad);
    Ref<DummyWearable> loose = worn->dummyInstance;
    // The component and its object are watched separately because they end at different times: the
    // component is gone after one frame, while the object lives on to finish its flight and goes
    // within the next 0.35 seconds.
    Ref<GameObject> copy(&loose->gameObject());
    loose->ReturnToOriginal(worn);
    EXPECT_FALSE(worn->dummyInstance);
    EXPECT_EQ(copy->transform().parent(), &worn->transform());
    Step();
    EXPECT_FALSE(loose);
    ASSERT_TRUE(copy);
    Advance(0.35f);
    EXPECT_FALSE(copy);
}

TEST_F(WearableTest, AnOutlineShownAndHiddenAtOnceEndsSwitchedOff) {
    Wearable* worn = WearItem(*hat);
    worn->outline = worn->gameObject().AddComponent<engine::Outline>();
    worn->ShowOutline(true);
    Step();
    EXPECT_TRUE(worn->outline->enabled());
    // The hide comes one frame after the show, so anything the show still has running must not
    // leave the outline on when the time below is up.
    worn->ShowOutline(false);
    Advance(0.35f);
    EXPECT_FALSE(worn->outline->enabled());
}

TEST_F(WearableTest, SeeThroughDrawsItsOwnMaterialLate) {
    GameObject* shell = Make("Shell");
    auto* renderer = shell->AddComponent<engine::SkinnedMeshRenderer>();
    Ref<Material> shared(Material::Create("Shell_Outfit_Glass"));
    renderer->setSharedMaterial(shared.get());
    shell->AddComponent<MakeSeeThrough>();
    Step();
    EXPECT_EQ(renderer->MaterialForDrawing(0)->renderQueue, MakeSeeThrough::kRenderQueue);
    // The late queue belongs on the renderer's own material. Changing the shared one would move
    // everything else drawn with it.
    EXPECT_EQ(shared->renderQueue, Material::kGeometryQueue);
}

}  // namespace
