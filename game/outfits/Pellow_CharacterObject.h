#pragma once

#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"
#include "game/outfits/OufitParam.h"

class OutfitSystem;

// A character preset: the pieces a modular character wears and their colours, the body's
// shape values, skin and eye colours and the eye material values. Loading spreads the dressing
// over frames; saving reads a dressed character back (authoring only).
class Pellow_CharacterObject : public engine::Object {
public:
    static constexpr int kSkinColorCount = 10;
    static constexpr int kEyeColorCount = 4;
    static constexpr float kStagePause = 0.1f;

    std::vector<OufitParam> outfits;
    std::vector<engine::Color> SkinColor;
    std::vector<engine::Color> EyeColor;
    engine::Ref<engine::Texture> skinAccessory;
    float Gender = 0, ChestSize = 0, FaceShape = 0, height = 0, headSize = 0, shoulderWidth = 0,
          LashLength = 0, BrowSize = 0, EarTipLength = 0;
    engine::Vector3 EyeSocketPosition;
    float EyeSocketRotation = 0;
    engine::Vector3 EyeSocketScale = engine::Vector3::one();
    float EyeUp = 0, EyeDown = 0, EyeSquare = 0, NoseWidth = 0, NoseUp = 0, NoseDown = 0,
          NoseBridgeAngle = 0, MouthWide = 0, MouthThin = 0;
    float pupilSize = 0, irisSize = 0, outerIrisColorSharpness = 0, innerIrisColorShapness = 0;
    engine::Vector2 innerIrisColorOffset;

    // Presets load from JSON files (docs/outfits-formats.md).
    static void RegisterLoader();

    // Runs the timed dressing of the character rooted at `parent` on GameManager's object (on
    // the character's own OutfitSystem where there is no GameManager).
    void LoadCharacter(engine::Transform& parent);
    // One frame, then 0.1 s after each piece and after each of four body stages.
    static engine::Coroutine LoadCharacterAsync(engine::Ref<Pellow_CharacterObject> preset,
                                                engine::Ref<engine::Transform> parent);
    void SaveCharacter(OutfitSystem& outfitSystem);

    std::vector<engine::Ref<engine::GameObject>> GetOutfitsList() const;
    // Two records of one slot: the last one wins, with a warning.
    std::map<OutfitType, engine::Ref<engine::GameObject>> GetOutfitsDictionary() const;

private:
    static void CreatePiece(const OufitParam& record, engine::Transform& parent);
    void ApplyBodyFirstHalf(OutfitSystem& system) const;
    void ApplyBodySecondHalf(OutfitSystem& system) const;
    void ApplySkin(OutfitSystem& system) const;
    void ApplyEyeColors(OutfitSystem& system) const;
    void ReadPieces(const OutfitSystem& system);
    void ReadBody(const OutfitSystem& system);
    void ReadMaterials(OutfitSystem& system);
};
