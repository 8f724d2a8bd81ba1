#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/outfits/OutfitType.h"

class NakedAccessory;
class Outfit;
class Pellow_CharacterObject;
class Wearable;

// The root of a modular character: one body mesh on a fixed rig, at most one piece per slot,
// each skinned piece rebound to the body's bones, the skin material shared by body and pieces,
// and the body's shape values (blend shapes, bone scales, eye sockets, eye material).
class OutfitSystem : public engine::Behaviour {
public:
    // [SECTION] the body's blend shapes, by index; pieces follow them by name
    static constexpr int kGenderShape = 0;
    static constexpr int kChestPieceShape = 1;  // on pieces; the body has no chest of its own
    static constexpr int kFaceShape = 1;
    static constexpr int kLashShape = 2;
    static constexpr int kBrowShape = 36;
    static constexpr int kNoseBridgeShape = 37;
    static constexpr int kNoseWidthShape = 38;
    static constexpr int kNoseDownShape = 39;
    static constexpr int kNoseUpShape = 40;
    static constexpr int kMouthWideShape = 41;
    static constexpr int kMouthThinShape = 42;
    static constexpr int kEyeDownShape = 43;
    static constexpr int kEyeUpShape = 44;
    static constexpr int kEyeSquareShape = 45;
    static constexpr int kEarElfShape = 46;
    static constexpr int kBodyShapeCount = 47;
    static constexpr int kEyeMaterialSlot = 1;

    engine::Ref<Pellow_CharacterObject> characterData;
    engine::Ref<Pellow_CharacterObject> _characterData;
    engine::Ref<engine::SkinnedMeshRenderer> CharacterBody;
    engine::Ref<engine::Material> CharacterMaterial;
    engine::Bounds CharacterRenderBounds;
    std::map<OutfitType, engine::Ref<engine::Transform>> Outfits;
    float Gender = 0, ChestSize = 0, FaceShape = 0;
    float height = 0, headSize = 0, shoulderWidth = 0;
    float LashLength = 0, BrowSize = 0, EarTipLength = 0;
    engine::Vector3 EyeSocketPosition;
    float EyeSocketRotation = 0;
    engine::Vector3 EyeSocketScale = engine::Vector3::one();
    float EyeUp = 0, EyeDown = 0, EyeSquare = 0, NoseWidth = 0, NoseUp = 0, NoseDown = 0,
          NoseBridgeAngle = 0, MouthWide = 0, MouthThin = 0;
    engine::Ref<engine::Transform> eyeSocket_L, eyeSocket_R, root, head, leftsShoulder,
        rightsShoulder;
    engine::Event<Outfit*> OnOutfitChanged;
    bool initalized = false;
    // Renderers outside the pieces that wear the skin too (the face); SetSkin dresses them.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinWearers;

    void Awake() override;
    void Start() override;

    // [SECTION] presets
    void LoadFromObject();
    void LoadFromObject(Pellow_CharacterObject* preset);
    void SaveToObject();
    // Forgets the preset last applied, so that the same preset dresses the body afresh.
    void ForgetPreset();
    // The chest size of the look being put on: the preset's while one is applied, else ours.
    float DressedChestSize() const;

    // [SECTION] pieces
    void AttachSkinnedOutfit(Outfit& outfit);
    // Points the mesh's bones at the body's bones of the same names (an outline shell shown on
    // this character) and returns the bones it had; bones without a counterpart stay.
    std::vector<engine::Ref<engine::Transform>> BindToBody(engine::SkinnedMeshRenderer& mesh) const;
    void RemoveOutfit(OutfitType type, bool destroy);
    void RemoveOutfit(Outfit& outfit, bool destroy);
    void RemoveAllOutfits();
    engine::Transform* GetOutfit(OutfitType type) const;
    std::vector<engine::Ref<engine::Transform>> GetOutfits() const;
    engine::SkinnedMeshRenderer* GetCharacterBody() const { return CharacterBody.get(); }
    // A live, active piece of clothing (not a bare body part) in the slot.
    bool CheckIfOutfitExists(OutfitType type) const;

    // [SECTION] what the hands reach on a body bone
    // Worn pieces have no colliders of their own: the hands aim at the body's bone colliders,
    // and a piece is at a bone when it rides on it or is skinned to it (a bone without a
    // collider, a foot or a hand, counts as the nearest one above it that has one).
    // The outermost worn item there that comes off (hat, glasses, headwear, coat, top, gloves,
    // bottom, shoes), or null.
    Wearable* WearableAt(const engine::Transform& bone) const;
    // The bare piece of slot `type` at the bone, or null when that slot is not bare there.
    Outfit* BareSlotAt(const engine::Transform& bone, OutfitType type) const;
    // A bare accessory point of `type` at the bone, or null.
    NakedAccessory* BareAccessoryAt(const engine::Transform& bone, OutfitType type) const;
    // The bone to aim at for the slot's piece: the first one it is at, or null.
    const engine::Transform* ReachBone(OutfitType type) const;

    // [SECTION] materials
    void SetSkin(engine::Material* material, bool isInstance);
    void SetEyes(engine::Material* material);
    void SetAccessories(engine::Texture* texture);
    // The body renderer's own instance of its eye material, or null without a body.
    engine::Material* EyeMaterial() const;

    // [SECTION] shape values
    void SetGender(float value);
    void SetChest(float value);
    void SetFace(float value);
    void SetLashLength(float value);
    void SetBrowThickness(float value);
    void SetNoseBridge(float value);
    void SetNoseWidth(float value);
    void SetNoseDown(float value);
    void SetNoseUp(float value);
    void SetMouthWide(float value);
    void SetMouthThin(float value);
    void SetEyeDown(float value);
    void SetEyeUp(float value);
    void SetEyeSquare(float value);
    void SetEarElf(float value);
    void SetBlendShapes();
    void SetHeight(float value);
    void SetHeadSize(float value);
    void SetShoulderWidth(float value);
    void ApplyBodyTransforms();
    void SetEyePositionWidth(float value);
    void SetEyePositionHeight(float value);
    void SetEyePositionDepth(float value);
    void SetEyeScaleWidth(float value);
    void SetEyeScaleHeight(float value);
    void SetEyeScaleDepth(float value);
    void SetEyeTilt(float value);
    void SetEyesTransforms();
    void SetPupilSize(float value);
    void SetIrisSize(float value);
    void SetIrisOuterSize(float value);
    void SetIrisInnerSize(float value);
    void SetIrisOffsetWidth(float value);
    void SetIrisOffsetHeight(float value);

    void UpdateCharacterBounds();
    void GetBoneTransform();

private:
    // The first active skinned mesh of every live registered piece.
    std::vector<engine::SkinnedMeshRenderer*> PieceMeshes() const;
    void SetBodyShape(int index, float& field, float value);
    void SetEyeFloat(const char* property, float value);
    void SetIrisOffset(int component, float value);
    engine::Transform* FindBodyBone(std::string_view name) const;
    // The live, active piece in the slot when it is at `bone`.
    Outfit* PieceAt(const engine::Transform& bone, OutfitType type) const;
    void Rebind(Outfit& outfit, engine::SkinnedMeshRenderer& mesh);
    void Attach(Outfit& outfit);
};
