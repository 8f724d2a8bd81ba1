/*
 * Reads character presets from JSON text, dresses a test character with them and checks what it
 * wears. Loading is spread over time: LoadFromObject starts it and the tests advance the clock
 * before looking at pieces, body shape, skin or eyes. The other direction is covered by saving a
 * dressed character and comparing the JSON. Pieces come from templates registered in the resources
 * and listed in the catalogue, so a preset can refer to them by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/outfits/OutfitCatalog.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/outfits/PresetJson.h"
#include "tests/game/outfits/OutfitFixture.h"

using engine::Color;
using engine::Material;

namespace {

// The presets below write these as hex: "#c8141e" is 200, 20, 30 and "#143cc8" is 20, 60, 200.
const Color kRed = Color::FromRGBA8(200, 20, 30);
const Color kBlue = Color::FromRGBA8(20, 60, 200);
const Color kTemplateColor = Color::FromRGBA8(10, 10, 10);

// Pieces "Hat" (rigid, on the head) and "Shoes" (skinned) in the catalogue; each wears a
// recolourable material and one named "Outfit" alone, which presets must leave as it is.
class CharacterPresetTest : public OutfitTest {
protected:
    void SetUp() override {
        MakeCharacter();
        RegisterPiece("Hat", OutfitType::Hat, "Head");
        RegisterPiece("Shoes", OutfitType::Feet, "");
    }

    void RegisterPiece(const std::string& name, OutfitType type, const std::string& attachPoint) {
        // The factory runs later, when the piece is loaded, so it captures its parameters by
        // value; references would dangle by then.
        engine::Resources::RegisterTemplate("Outfits/" + name, [name, type, attachPoint] {
            auto root = engine::World::Current().CreateDetached(name);
            // The root stays inactive because Type and AttachPoint are filled in only after the
            // Outfit is added.
            root->SetActive(false);
            engine::GameObject* visual = engine::GameObject::Create("Visual", &root->transform());
            auto* mesh = engine::SkinnedMesh::Create(name + "Mesh");
            mesh->boneNames = {"Chest"};
            mesh->AddPart({"Part", engine::PrimitiveType::Sphere, 0});
            auto* renderer = visual->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->sharedMesh = mesh;
            Material* cloth = Material::Create(name + "_Outfit_Cloth");
            Material* plain = Material::Create("Outfit");
            for (Material* material : {cloth, plain}) {
                // All five colours start out the same, so a slot that a preset did not touch can
                // be recognised.
                for (int k = 1; k <= 5; ++k)
                    material->SetColor("_Color_" + std::to_string(k), kTemplateColor);
            }
            renderer->setSharedMaterials({cloth, plain});
            // Only a skinned piece, one without an attach point, brings its own bone. It matches
            // the mesh's single bone name, "Chest".
            if (attachPoint.empty())
                renderer->bones = {
                    &engine::GameObject::Create("Chest", &root->transform())->transform()};
            auto* outfit = root->AddComponent<Outfit>();
            outfit->Type = type;
            outfit->AttachPoint = attachPoint;
            return root;
        });
        OutfitCatalog::Add(name);
    }

    // The caller must hold the result until dressing is over, since LoadFromObject gets a plain
    // pointer and goes on working in later frames.
    std::unique_ptr<Pellow_CharacterObject> Read(const std::string& text) {
        return presetjson::Read(text, "Characters/Test.json");
    }

    // The slot must already be filled, as an empty one gives a null piece that is dereferenced
    // here. Material 0 is the recolourable cloth and 1 the plain one.
    Material* MaterialOf(OutfitType type, int slot) {
        engine::Transform* piece = system->GetOutfit(type);
        auto* renderer =
            piece->gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        return renderer->MaterialForDrawing(slot);
    }
};

// Three records, the second without a piece: two pieces, an emptied slot, and the body stages
// at 0.1 s steps after them, one frame plus 0.6 s in all.
TEST_F(CharacterPresetTest, LoadingCreatesThePiecesOneByOneThenTheBodySkinAndEyes) {
    // No record of the preset names the Face slot, so this scarf shows that loading also clears
    // what the preset does not mention.
    engine::Ref<Outfit> old(
        Wear(*MakePiece("OldScarf", OutfitType::Face, {.attachPoint = "Head"})));
    auto preset = Read(R"({"outfits": [
        {"type": "Hat", "outfit": "Hat", "colors": ["#c8141e"]},
        {"type": "Top", "outfit": null},
        {"type": "Feet", "outfit": "Shoes"}],
      "SkinColor": ["#143cc8"], "EyeColor": ["#c8141e"], "ChestSize": 70})");
    ASSERT_TRUE(preset);
    system->LoadFromObject(preset.get());
    // The checks fall between stages. The hat is on after two frames, the shoes 0.15 s later, the
    // chest size by 0.25 s, the skin by 0.40 s and the eyes by 0.50 s. At each point but the last,
    // the next stage is also checked not to have happened yet, which proves the order.
    Step(2);
    EXPECT_FALSE(old);
    EXPECT_NE(system->GetOutfit(OutfitType::Hat), nullptr);
    EXPECT_EQ(system->GetOutfit(OutfitType::Feet), nullptr);
    Advance(0.15f);
    EXPECT_NE(system->GetOutfit(OutfitType::Feet), nullptr);
    EXPECT_EQ(system->GetOutfit(OutfitType::Top), nullptr);
    EXPECT_EQ(system->ChestSize, 0);
    Advance(0.1f);
    EXPECT_EQ(system->ChestSize, 70);
    EXPECT_NE(body->sharedMaterial()->GetColor("_SkinTone"), kBlue);
    Advance(0.15f);
    EXPECT_EQ(body->sharedMaterial()->GetColor("_SkinTone"), kBlue);
    EXPECT_NE(system->EyeMaterial()->GetColor("_InnerColor"), kRed);
    Advance(0.1f);
    EXPECT_EQ(system->EyeMaterial()->GetColor("_InnerColor"), kRed);
}

// Colours go to "<x>_Outfit_<y>" materials only, and a short list sets only what it has.
TEST_F(CharacterPresetTest, PieceColoursGoToRecolourableMaterialsOnly) {
    auto preset = Read(R"({"outfits": [{"type": "Hat", "outfit": "Hat",
                                        "colors": ["#c8141e", "#143cc8"]}]})");
    system->LoadFromObject(preset.get());
    Advance(0.2f);
    Material* cloth = MaterialOf(OutfitType::Hat, 0);
    EXPECT_EQ(cloth->GetColor("_Color_1"), kRed);
    EXPECT_EQ(cloth->GetColor("_Color_2"), kBlue);
    EXPECT_EQ(cloth->GetColor("_Color_3"), kTemplateColor);
    EXPECT_EQ(MaterialOf(OutfitType::Hat, 1)->GetColor("_Color_1"), kTemplateColor);
}

TEST_F(CharacterPresetTest, BadPresetsAreOneErrorLineNamingTheFileAndTheField) {
    // The field is the path expected right after the file name, with the index for list items. Six
    // colours are one more than a piece has, a scale needs three numbers, and "(top)" stands for
    // the document itself when it is not an object.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"{ not json", "not JSON"},
        {R"({"outfits": [{"type": "Hat", "outfit": "Helmet"}]})", "outfits[0].outfit"},
        {R"({"outfits": [{"type": "Cape", "outfit": "Hat"}]})", "outfits[0].type"},
        {R"({"outfits": [{"type": "Hat", "colors": ["#fff", "#fff", "#fff", "#fff", "#fff", "#fff"]}]})",
         "outfits[0].colors"},
        {R"({"SkinColor": ["#12"]})", "SkinColor[0]"},
        {R"({"Gender": "high"})", "Gender"},
        {R"({"EyeSocketScale": [1, 2]})", "EyeSocketScale"},
        {R"([1, 2])", "(top)"},
    };
    for (const auto& bad : cases) {
        size_t before = log().lines.size();
        EXPECT_FALSE(Read(bad.text)) << bad.text;
        // Exactly one new line is required, which also makes sure that the last line read below
        // belongs to this case.
        ASSERT_EQ(log().lines.size(), before + 1) << bad.text;
        const std::string& line = log().lines.back().message;
        EXPECT_NE(line.find("Characters/Test.json: " + std::string(bad.field)), std::string::npos)
            << line;
    }
}

TEST_F(CharacterPresetTest, TwoRecordsOfOneSlotWarnAndTheLastWins) {
    auto preset = Read(R"({"outfits": [{"type": "Hat", "outfit": "Hat"},
                                       {"type": "Hat", "outfit": "Shoes"}]})");
    ASSERT_TRUE(preset);
    EXPECT_TRUE(log().Contains("outfits[1]: a second Hat record; the last one wins"));
    // The dictionary has one entry for each slot and so keeps the winner, while the list keeps
    // both records. The record's own type decides the slot: "Shoes" lands under Hat although the
    // piece was registered for the feet.
    EXPECT_EQ(preset->GetOutfitsDictionary().at(OutfitType::Hat)->name, "Shoes");
    EXPECT_EQ(preset->GetOutfitsList().size(), 2u);
}

// An author dresses a character from a preset and saves it: the same preset comes out.
TEST_F(CharacterPresetTest, SavingADressedCharacterWritesThePresetItWears) {
    // The colour lists are given in full, five for each piece, so that the saved document can
    // match this one entry for entry. Feet come before Hat, and that order has to survive as well.
    auto preset = Read(R"({"outfits": [
        {"type": "Feet", "outfit": "Shoes", "colors": ["#c8141e", "#143cc8", "#ffffff", "#000000", "#808080"]},
        {"type": "Hat", "outfit": "Hat", "colors": ["#143cc8", "#c8141e", "#ffffff", "#000000", "#808080"]}],
      "SkinColor": ["#f0c8a0", "#d0a080", "#302010", "#101010", "#302010",
                    "#ffffff", "#ffffff", "#ffd000", "#f0c8a0", "#f0c8a0"],
      "EyeColor": ["#203040", "#405060", "#000000", "#ffffff"],
      "Gender": 80, "ChestSize": 65, "height": 0.05, "BrowSize": 20, "EarTipLength": 10,
      "EyeSocketPosition": [-0.15, 0.18, -0.07], "EyeSocketScale": [1.1, 1.0, 1.1],
      "EyeSocketRotation": 4, "MouthWide": 30, "pupilSize": 0.4,
      "innerIrisColorOffset": [0.1, 0.2]})");
    system->LoadFromObject(preset.get());
    // Long enough for both pieces and all the body stages; saving sooner would record a
    // half-dressed character.
    Advance(1.0f);
    Pellow_CharacterObject saved;
    // Saving writes into the object set here, so an empty one is put in place and the preset stays
    // untouched for the comparison.
    system->characterData = &saved;
    system->SaveToObject();
    EXPECT_EQ(presetjson::Write(saved).dump(1), presetjson::Write(*preset).dump(1));
}

TEST_F(CharacterPresetTest, SavingWithoutAPresetOnlyWarns) {
    // The fixture leaves characterData unset, so there is nothing to write into.
    system->SaveToObject();
    EXPECT_TRUE(log().Contains(
        "Character Data Field is empty. Please provide a Pellow_CharacterObject to Character"));
}

// The same preset again leaves the character as it is; forgotten, it dresses it afresh.
TEST_F(CharacterPresetTest, TheSamePresetDressesAgainOnlyOnceForgotten) {
    auto preset = Read(R"({"outfits": [{"type": "Hat", "outfit": "Hat"}]})");
    system->LoadFromObject(preset.get());
    Advance(0.6f);
    // Taking the hat off by hand makes a second dressing visible: if loading the same preset did
    // anything, the hat would be back.
    system->RemoveOutfit(OutfitType::Hat, true);
    system->LoadFromObject(preset.get());
    Advance(0.6f);
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), nullptr);
    // Forgetting the preset lifts that skip, so the same pointer now counts as new and the hat
    // returns.
    system->ForgetPreset();
    system->LoadFromObject(preset.get());
    Advance(0.6f);
    EXPECT_NE(system->GetOutfit(OutfitType::Hat), nullptr);
}

}  // namespace
