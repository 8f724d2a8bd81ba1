/*
 * Dresses a character from a stored preset in timed stages, and reads a dressed character back
 * into a preset. Loading runs as a coroutine: it strips the character, creates the pieces one by
 * one, then hands shape values, skin and eyes to the character's OutfitSystem. Saving goes the
 * other way, from the system's fields and the body's materials, and records the catalogue template
 * of a worn piece instead of the worn copy. Both directions share the property name tables, so a
 * colour's place in its list means the same property on load and on save.
 */
#include "game/outfits/Pellow_CharacterObject.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/outfits/MaterialNames.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitCatalog.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/PresetJson.h"
#include "game/session/GameManager.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Transform;

namespace {

// Entry k names the property for SkinColor[k], so moving or inserting a name shifts the colours of
// presets already saved. With fewer names than kSkinColorCount the remaining entries would be null
// pointers.
constexpr const char* kSkinProperties[Pellow_CharacterObject::kSkinColorCount] = {
    "_SkinTone",
    "_SkinUnderTone",
    "_BrowColor",
    "_LashesColor",
    "_FuzzColor",
    "_UnderwearBottomColor_Opacity",
    "_UnderwearTopColor_Opacity",
    "_Acc_Color_1",
    "_Acc_Color_2",
    "_Acc_Color_3"};
// Paired by position with EyeColor, under the same rule as the skin table.
constexpr const char* kEyeProperties[Pellow_CharacterObject::kEyeColorCount] = {
    "_InnerColor", "_OuterColor", "_PupilColor", "_ScleraColor"};
constexpr const char* kIrisOffset = "_InnerIrisColorOffset";
constexpr const char* kAccessory = "_Accessory";

// Short colour lists set only the colours they have.
void SetColors(Material& material, const std::vector<Color>& colors, const char* const* names,
               int count) {
    // A SkinColor list of three sets _SkinTone, _SkinUnderTone and _BrowColor, and the other seven
    // keep the material's own values. Colours beyond `count` are ignored.
    for (int k = 0; k < count && k < static_cast<int>(colors.size()); ++k)
        material.SetColor(names[k], colors[k]);
}

// Unlike SetColors this gives a full list: ten skin or four eye colours, exactly the most that
// presetjson::Read accepts.
std::vector<Color> GetColors(const Material& material, const char* const* names, int count) {
    std::vector<Color> colors;
    for (int k = 0; k < count; ++k)
        colors.push_back(material.GetColor(names[k]));
    return colors;
}

// Strips the copy marker wherever it occurs and as often as it occurs, since a copy of a copy
// carries it twice: "Cap(Clone)(Clone)" becomes "Cap", the name the catalogue is asked for.
std::string TemplateName(std::string name) {
    const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

}  // namespace

// [SECTION] loading

void Pellow_CharacterObject::LoadCharacter(Transform& parent) {
    // A GameManager that is inactive or disabled is passed over for the character's own
    // OutfitSystem. With neither, nothing is loaded and nothing is reported.
    engine::Behaviour* host = GameManager::instance.get();
    if (host == nullptr || !host->isActiveAndEnabled())
        host = parent.gameObject().GetComponent<OutfitSystem>();
    if (host == nullptr) return;
    // The coroutine goes on after this call returns, so it receives references it can test instead
    // of raw pointers.
    host->StartCoroutine(
        LoadCharacterAsync(Ref<Pellow_CharacterObject>(this), Ref<Transform>(&parent)));
}

// Pauses add up per created piece: five records, one of them empty, take one frame, 4 x 0.1 s for
// the pieces and 4 x 0.1 s for the body stages, so about 0.8 s in total.
engine::Coroutine Pellow_CharacterObject::LoadCharacterAsync(Ref<Pellow_CharacterObject> preset,
                                                             Ref<Transform> parent) {
    // Looks the component up afresh at each use, so that a character destroyed during a pause
    // yields null and not a stale pointer.
    auto system = [&parent]() -> OutfitSystem* {
        return parent ? parent->gameObject().GetComponent<OutfitSystem>() : nullptr;
    };
    if (!preset || system() == nullptr) co_return;
    system()->RemoveAllOutfits();
    co_await engine::NextFrame();
    for (size_t i = 0; i < preset->outfits.size(); ++i) {
        if (!preset || system() == nullptr) co_return;
        const OufitParam& record = preset->outfits[i];
        // A record without a piece means "this slot is bare": the slot is emptied and the loop
        // moves on without a pause.
        if (!record.outfit) {
            system()->RemoveOutfit(record.type, true);
            continue;
        }
        CreatePiece(record, *parent);
        co_await engine::WaitForSeconds(kStagePause);
    }
    if (!preset || system() == nullptr) co_return;
    preset->ApplyBodyFirstHalf(*system());
    co_await engine::WaitForSeconds(kStagePause);
    // The preset or the character may have gone during the pause, so both are tested again before
    // the next stage touches them. A new stage needs the same test after its own wait.
    if (!preset || system() == nullptr) co_return;
    preset->ApplyBodySecondHalf(*system());
    co_await engine::WaitForSeconds(kStagePause);
    if (!preset || system() == nullptr) co_return;
    preset->ApplySkin(*system());
    co_await engine::WaitForSeconds(kStagePause);
    if (!preset || system() == nullptr) co_return;
    preset->ApplyEyeColors(*system());
    co_await engine::WaitForSeconds(kStagePause);
    if (!preset || system() == nullptr) co_return;
    // Gives the system the eye material that ApplyEyeColors filled one stage earlier.
    system()->SetEyes(system()->EyeMaterial());
    system()->SetEyesTransforms();
}

// The copy is coloured while still inactive, so that it never shows in its template's colours.
void Pellow_CharacterObject::CreatePiece(const OufitParam& record, Transform& parent) {
    GameObject* piece = engine::Instantiate(*record.outfit, &parent);
    // The copy is still inactive, so the search has to be asked for inactive objects too.
    for (engine::Renderer* renderer : piece->GetComponentsInChildren<engine::Renderer>(true)) {
        for (Material* material : renderer->materials()) {
            // Only outfit materials take the record's colours; others on the same renderer, such
            // as skin, are left as they are. A record with fewer than kColorCount colours leaves
            // the template's values in the remaining places.
            if (!materialnames::IsOutfit(material)) continue;
            for (int k = 0;
                 k < OufitParam::kColorCount && k < static_cast<int>(record.colors.size()); ++k)
                material->SetColor(materialnames::OutfitColor(k), record.colors[k]);
        }
    }
    piece->SetActive(true);
}

// The shape values are split over two stages to spread the work. The eye scale straddles them: y
// is set here, x and z only after the pause.
void Pellow_CharacterObject::ApplyBodyFirstHalf(OutfitSystem& system) const {
    system.SetGender(Gender);
    system.SetChest(ChestSize);
    system.SetFace(FaceShape);
    system.SetHeight(height);
    system.SetHeadSize(headSize);
    system.SetShoulderWidth(shoulderWidth);
    system.SetBrowThickness(BrowSize);
    system.SetLashLength(LashLength);
    system.SetEyePositionHeight(EyeSocketPosition.y);
    system.SetEyePositionWidth(EyeSocketPosition.x);
    system.SetEyePositionDepth(EyeSocketPosition.z);
    system.SetEyeScaleHeight(EyeSocketScale.y);
}

void Pellow_CharacterObject::ApplyBodySecondHalf(OutfitSystem& system) const {
    system.SetEyeScaleWidth(EyeSocketScale.x);
    system.SetEyeScaleDepth(EyeSocketScale.z);
    system.SetEyeTilt(EyeSocketRotation);
    system.SetEarElf(EarTipLength);
    system.SetEyeUp(EyeUp);
    system.SetEyeDown(EyeDown);
    system.SetEyeSquare(EyeSquare);
    system.SetNoseBridge(NoseBridgeAngle);
    system.SetNoseWidth(NoseWidth);
    system.SetNoseUp(NoseUp);
    system.SetNoseDown(NoseDown);
    system.SetMouthThin(MouthThin);
    system.SetMouthWide(MouthWide);
}

void Pellow_CharacterObject::ApplySkin(OutfitSystem& system) const {
    if (!system.CharacterBody) return;
    // The body's material is edited in place, and SetSkin comes last so that the material it
    // receives already has its colours and accessory texture.
    Material* skin = system.CharacterBody->material();
    if (skin == nullptr) return;
    SetColors(*skin, SkinColor, kSkinProperties, kSkinColorCount);
    skin->SetTexture(kAccessory, skinAccessory.get());
    system.SetSkin(skin, false);
}

void Pellow_CharacterObject::ApplyEyeColors(OutfitSystem& system) const {
    Material* eyes = system.EyeMaterial();
    if (eyes == nullptr) return;
    SetColors(*eyes, EyeColor, kEyeProperties, kEyeColorCount);
    eyes->SetFloat("_PupilSize", pupilSize);
    eyes->SetFloat("_IrisSize", irisSize);
    eyes->SetFloat("_OuterIrisColorSharpness", outerIrisColorSharpness);
    // ReadMaterials reads this property under the same spelling; a change here must be made there
    // too, or saved values no longer match loaded ones.
    eyes->SetFloat("_InnerIrisColorShapness", innerIrisColorShapness);
    // The preset keeps just two components of this vector, so loading writes zero to the other two
    // and saving drops them.
    eyes->SetVector(kIrisOffset, {innerIrisColorOffset.x, innerIrisColorOffset.y, 0, 0});
}

// [SECTION] saving

void Pellow_CharacterObject::SaveCharacter(OutfitSystem& outfitSystem) {
    ReadPieces(outfitSystem);
    ReadBody(outfitSystem);
    ReadMaterials(outfitSystem);
}

void Pellow_CharacterObject::ReadPieces(const OutfitSystem& system) {
    // The list is rebuilt from what is worn now, so records for bare slots do not survive a save.
    outfits.clear();
    for (const auto& [type, piece] : system.Outfits) {
        if (!piece) continue;
        std::string name = TemplateName(piece->gameObject().name);
        // The preset must refer to the shared template, because the worn copy disappears with its
        // character.
        Ref<GameObject> original = OutfitCatalog::Load(name);
        const Outfit* outfit = original ? original->GetComponent<Outfit>() : nullptr;
        // Covers both a name the catalogue does not know and a template without an Outfit
        // component. Such a piece is left out and the rest of the save goes on.
        if (outfit == nullptr) {
            engine::Log::Warning("Saving a preset: the piece '{}' has no template", name);
            continue;
        }
        // The slot comes from the template's own Type, not from the key the piece is registered
        // under.
        OufitParam record{outfit->Type, original};
        auto renderers = piece->gameObject().GetComponentsInChildren<engine::Renderer>(true);
        if (!renderers.empty()) {
            Material* last = nullptr;
            // Samples the first renderer only, and the last outfit material on it wins.
            // CreatePiece gives one set of colours to each outfit material of a piece, so one
            // sample stands for a piece dressed that way.
            for (Material* material : renderers.front()->materials()) {
                if (materialnames::IsOutfit(material)) last = material;
            }
            if (last != nullptr) {
                for (int k = 0; k < OufitParam::kColorCount; ++k)
                    record.colors[k] = last->GetColor(materialnames::OutfitColor(k));
            }
        }
        outfits.push_back(std::move(record));
    }
}

// Copies the system's fields and does not measure the mesh or bones, so a shape changed directly
// on the mesh is not saved.
void Pellow_CharacterObject::ReadBody(const OutfitSystem& system) {
    Gender = system.Gender;
    ChestSize = system.ChestSize;
    FaceShape = system.FaceShape;
    height = system.height;
    headSize = system.headSize;
    shoulderWidth = system.shoulderWidth;
    LashLength = system.LashLength;
    BrowSize = system.BrowSize;
    EarTipLength = system.EarTipLength;
    EyeSocketPosition = system.EyeSocketPosition;
    EyeSocketRotation = system.EyeSocketRotation;
    EyeSocketScale = system.EyeSocketScale;
    EyeUp = system.EyeUp;
    EyeDown = system.EyeDown;
    EyeSquare = system.EyeSquare;
    NoseWidth = system.NoseWidth;
    NoseUp = system.NoseUp;
    NoseDown = system.NoseDown;
    NoseBridgeAngle = system.NoseBridgeAngle;
    MouthWide = system.MouthWide;
    MouthThin = system.MouthThin;
}

void Pellow_CharacterObject::ReadMaterials(OutfitSystem& system) {
    // Without a body the preset keeps the colours and eye values it had before; likewise, a
    // missing skin or eye material leaves just its own part untouched.
    if (!system.CharacterBody) return;
    if (Material* skin = system.CharacterBody->material()) {
        SkinColor = GetColors(*skin, kSkinProperties, kSkinColorCount);
        skinAccessory = skin->GetTexture(kAccessory);
    }
    if (Material* eyes = system.EyeMaterial()) {
        EyeColor = GetColors(*eyes, kEyeProperties, kEyeColorCount);
        pupilSize = eyes->GetFloat("_PupilSize");
        irisSize = eyes->GetFloat("_IrisSize");
        outerIrisColorSharpness = eyes->GetFloat("_OuterIrisColorSharpness");
        innerIrisColorShapness = eyes->GetFloat("_InnerIrisColorShapness");
        engine::Vector4 offset = eyes->GetVector(kIrisOffset);
        innerIrisColorOffset = {offset.x, offset.y};
    }
}

// [SECTION] lists

std::vector<Ref<GameObject>> Pellow_CharacterObject::GetOutfitsList() const {
    // One entry per record in record order, with null for an empty slot and both entries where a
    // slot is repeated.
    std::vector<Ref<GameObject>> list;
    for (const OufitParam& record : outfits)
        list.push_back(record.outfit);
    return list;
}

std::map<OutfitType, Ref<GameObject>> Pellow_CharacterObject::GetOutfitsDictionary() const {
    std::map<OutfitType, Ref<GameObject>> pieces;
    for (const OufitParam& record : outfits) {
        // Tested before the assignment, since operator[] would create the key. Records Top A, Hat
        // B, Top C give Top C and Hat B; a last record without a piece leaves its slot mapped to
        // null.
        if (pieces.contains(record.type)) {
            engine::Log::Warning("Preset '{}' has two {} records; the last one wins", name,
                                 OutfitTypeName(record.type));
        }
        pieces[record.type] = record.outfit;
    }
    return pieces;
}

// [SECTION] the file form

void Pellow_CharacterObject::RegisterLoader() {
    // A file that fails to parse or has a bad field gives null from Read, not a half-filled
    // preset.
    engine::Resources::RegisterLoader<Pellow_CharacterObject>(
        {"json"},
        [](const engine::AssetFile& file) { return presetjson::Read(file.bytes, file.fileName); });
}
