/*
 * Dresses and shapes one modular character. Awake finds the body mesh and its bones, and Start
 * applies the preset; after that, pieces register themselves through AttachSkinnedOutfit, which
 * moves each onto the body's skeleton or hangs it from one bone. Outfits holds one piece per type
 * and is what the material, shape and bounds methods walk to keep the pieces in step with the
 * body. Setters store their value and push it to the meshes or bones. The lookups at the end map a
 * bone hit by the aim ray to the piece worn there, and back.
 */
#include "game/outfits/OutfitSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/outfits/MaterialNames.h"
#include "game/outfits/NakedAccessory.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/outfits/Wearable.h"

using engine::Material;
using engine::Ref;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;

namespace {

// Searched by the objects' own switches, the object before its children: a piece being
// activated is not active in the hierarchy yet while it registers.
SkinnedMeshRenderer* FirstActiveSkinnedMesh(const Transform& top) {
    // An object switched off rules out its whole subtree, so an alternate look that is not showing
    // is passed over.
    if (!top.gameObject().activeSelf()) return nullptr;
    if (auto* mesh = top.gameObject().GetComponent<SkinnedMeshRenderer>()) return mesh;
    for (int i = 0; i < top.childCount(); ++i) {
        if (SkinnedMeshRenderer* found = FirstActiveSkinnedMesh(*top.GetChild(i))) return found;
    }
    return nullptr;
}

// Outermost first: what a pull at a bone takes when several worn items are there.
constexpr OutfitType kPullOrder[] = {OutfitType::Hat,     OutfitType::Face, OutfitType::Head,
                                     OutfitType::Overall, OutfitType::Top,  OutfitType::Gloves,
                                     OutfitType::Bottom,  OutfitType::Feet};

// The bone the aim ray hits for a place on the body: the place itself or the nearest bone above
// it with a collider.
const Transform* HitBoneOf(const Transform* place) {
    // Ends at null when neither the place nor anything above it has a collider, and a null start
    // gives null as well.
    while (place != nullptr && place->gameObject().GetComponent<engine::Collider>() == nullptr)
        place = place->parent();
    return place;
}

}  // namespace

// [SECTION] creation

void OutfitSystem::Awake() {
    // The search takes the first mesh in child order, so the body must come before any skinned
    // piece in the hierarchy, or the piece would be taken for the body.
    CharacterBody = FirstActiveSkinnedMesh(transform());
    if (CharacterBody) {
        CharacterRenderBounds = CharacterBody->localBounds();
        CharacterMaterial = CharacterBody->sharedMaterial();
    }
    // The bones come from CharacterBody, and the socket step needs the bones, which fixes this
    // order.
    GetBoneTransform();
    SetBlendShapes();
    SetEyesTransforms();
    // Set last: until then AttachSkinnedOutfit turns pieces away, and Outfit::Start tries them
    // again.
    initalized = true;
}

void OutfitSystem::Start() {
    LoadFromObject();
}

void OutfitSystem::GetBoneTransform() {
    if (!CharacterBody) return;
    // Names must match exactly. A bone that is not found leaves its field as it was, and of two
    // bones with one name the later wins.
    for (const Ref<Transform>& bone : CharacterBody->bones) {
        if (!bone) continue;
        const std::string& name = bone->gameObject().name;
        if (name == "Root") root = bone;
        if (name == "Head") head = bone;
        if (name == "LeftShoulder") leftsShoulder = bone;
        if (name == "RightShoulder") rightsShoulder = bone;
        if (name == "SocketLeft") eyeSocket_L = bone;
        if (name == "SocketRight") eyeSocket_R = bone;
    }
}

// [SECTION] presets

void OutfitSystem::LoadFromObject() {
    // A preset is loaded just once in a row: giving the same one again skips LoadCharacter, and
    // the steps below merely reapply the current values.
    if (characterData && characterData != _characterData) {
        characterData->LoadCharacter(transform());
        _characterData = characterData;
    }
    SetBlendShapes();
    SetEyesTransforms();
    ApplyBodyTransforms();
}

void OutfitSystem::LoadFromObject(Pellow_CharacterObject* preset) {
    characterData = preset;
    LoadFromObject();
}

void OutfitSystem::SaveToObject() {
    if (!characterData) {
        engine::Log::Warning(
            "Character Data Field is empty. Please provide a Pellow_CharacterObject to {}",
            gameObject().name);
        return;
    }
    characterData->SaveCharacter(*this);
}

// Clearing the remembered preset as well lets the same one load in full the next time it is given.
void OutfitSystem::ForgetPreset() {
    characterData = {};
    _characterData = {};
}

// While a loaded preset is remembered its chest size counts, so a later SetChest does not change
// this result.
float OutfitSystem::DressedChestSize() const {
    return _characterData ? _characterData->ChestSize : ChestSize;
}

// [SECTION] pieces

void OutfitSystem::AttachSkinnedOutfit(Outfit& outfit) {
    if (!initalized) return;
    // Looking up the type creates an empty entry if there was none, and the reference lets the
    // lines below fill it in place.
    Ref<Transform>& slot = Outfits[outfit.Type];
    if (slot) {
        // A piece already in its slot comes here when it is enabled again or reaches Start.
        // Without this check it would be destroyed as its own predecessor.
        if (slot.get() == &outfit.transform()) {
            OnOutfitChanged.Invoke(&outfit);
            return;
        }
        engine::Destroy(&slot->gameObject());
    }
    slot = &outfit.transform();

    SkinnedMeshRenderer* mesh = FirstActiveSkinnedMesh(outfit.transform());
    // A bare body part follows the body's current skin, even one set before the piece arrived.
    if (mesh != nullptr && materialnames::IsSkin(mesh->sharedMaterial()))
        mesh->setSharedMaterial(CharacterMaterial.get());
    // A named attach point makes a piece rigid even if it has a skinned mesh, and a piece with no
    // active skinned mesh can just be attached. Initalized keeps a piece from being rebound when
    // it is enabled again.
    if (!outfit.AttachPoint.empty() || mesh == nullptr) {
        Attach(outfit);
    } else if (!outfit.Initalized) {
        Rebind(outfit, *mesh);
    }
    if (mesh != nullptr) {
        // The piece's own box must be read before UpdateCharacterBounds overwrites it with the
        // shared one. Adding both corners covers the whole box: a body reaching from 0 to 1.8 in
        // height and a hat from 1.7 to 2.1 give 0 to 2.1. Taking a piece off does not shrink the
        // result.
        engine::Bounds own = mesh->localBounds();
        CharacterRenderBounds.Encapsulate(own.min());
        CharacterRenderBounds.Encapsulate(own.max());
        UpdateCharacterBounds();
    }
    // The values are unchanged, but the setters walk the worn pieces, so this gives the new mesh
    // its weights. The slot must be filled by now for PieceMeshes to find it.
    SetGender(Gender);
    SetChest(ChestSize);
    // Raised last, so that listeners see the slot filled and the piece in place.
    OnOutfitChanged.Invoke(&outfit);
}

// A rigid piece rides on one body bone.
void OutfitSystem::Attach(Outfit& outfit) {
    Transform* bone = FindBodyBone(outfit.AttachPoint);
    // Without the bone the piece stays where it is, but it still holds its slot.
    if (bone == nullptr) {
        engine::Log::Warning("Outfit '{}' rides on bone '{}', which the body '{}' does not have",
                             outfit.gameObject().name, outfit.AttachPoint, gameObject().name);
        return;
    }
    Transform& piece = outfit.transform();
    piece.SetParent(bone, true);
    piece.SetPositionAndRotation(bone->position(), bone->rotation());
    // Scale is relative to the new parent, so the piece takes on the bone's scaling: a hat on the
    // head bone grows with SetHeadSize.
    piece.setLocalScale(Vector3::one());
}

// The piece's mesh moves onto the body's bones of the same names. Only the piece's own bones
// that a body bone replaced are destroyed: one without a counterpart still carries its parts.
void OutfitSystem::Rebind(Outfit& outfit, SkinnedMeshRenderer& mesh) {
    // Former and new bones have the same length and order, so index i compares a bone with its
    // replacement.
    std::vector<Ref<Transform>> former = BindToBody(mesh);
    Transform& meshTransform = mesh.transform();
    if (meshTransform.childCount() > 0) {
        auto* inner = meshTransform.GetChild(0)->gameObject().GetComponent<SkinnedMeshRenderer>();
        if (inner != nullptr) {
            // A second mesh nested as first child gets the same list, so it must use the same bone
            // order as the outer mesh.
            inner->bones = mesh.bones;
            inner->rootBone = mesh.rootBone;
        }
    }
    for (size_t i = 0; i < former.size(); ++i) {
        // A bone that is still the same had no counterpart on the body. For bones Head and Tassel
        // on a body with just a Head, the first entry differs and the old Head goes, while the
        // second is equal and is skipped.
        if (former[i] && former[i].get() != mesh.bones[i].get())
            engine::Destroy(&former[i]->gameObject());
    }
    outfit.Initalized = true;
}

std::vector<Ref<Transform>> OutfitSystem::BindToBody(SkinnedMeshRenderer& mesh) const {
    // The old list is copied before the loop overwrites entries. Nothing is destroyed here, so the
    // caller decides what becomes of the replaced bones.
    std::vector<Ref<Transform>> former = mesh.bones;
    for (Ref<Transform>& bone : mesh.bones) {
        if (!bone) continue;
        if (Transform* body = FindBodyBone(bone->gameObject().name)) bone = body;
    }
    mesh.rootBone = CharacterBody ? CharacterBody->rootBone.get() : nullptr;
    return former;
}

Transform* OutfitSystem::FindBodyBone(std::string_view name) const {
    if (!CharacterBody) return nullptr;
    Transform* found = nullptr;
    // Runs to the end, so of several bones with one name the last is used, as in GetBoneTransform.
    for (const Ref<Transform>& bone : CharacterBody->bones) {
        if (bone && bone->gameObject().name == name) found = bone.get();
    }
    return found;
}

void OutfitSystem::RemoveOutfit(OutfitType type, bool destroy) {
    auto it = Outfits.find(type);
    // Without `destroy` the slot keeps its piece, so a piece that is merely switched off can still
    // be found by GetOutfit. The event is raised in either case.
    if (it != Outfits.end() && destroy && it->second) {
        engine::Destroy(&it->second->gameObject());
        // Emptied before the event, so that listeners already find the slot free.
        it->second = {};
    }
    OnOutfitChanged.Invoke(nullptr);
}

// Goes by type, not by piece: whatever holds the slot is destroyed. A remover depends on this, as
// it is never in the slot itself.
void OutfitSystem::RemoveOutfit(Outfit& outfit, bool destroy) {
    RemoveOutfit(outfit.Type, destroy);
}

void OutfitSystem::RemoveAllOutfits() {
    // Walks a copy, because a piece going away can run its OnDisable, which may reactivate hidden
    // pieces and so change Outfits.
    std::vector<Ref<Transform>> pieces = GetOutfits();
    for (const Ref<Transform>& piece : pieces) {
        if (piece) engine::Destroy(&piece->gameObject());
    }
    Outfits.clear();
    OnOutfitChanged.Invoke(nullptr);
}

// Returns a hidden piece too. Whether it counts as worn is decided by CheckIfOutfitExists.
Transform* OutfitSystem::GetOutfit(OutfitType type) const {
    auto it = Outfits.find(type);
    return it == Outfits.end() ? nullptr : it->second.get();
}

std::vector<Ref<Transform>> OutfitSystem::GetOutfits() const {
    std::vector<Ref<Transform>> pieces;
    for (const auto& [type, piece] : Outfits)
        pieces.push_back(piece);
    return pieces;
}

// A bare body part in the slot is no clothing: hair tucked under a hat comes back out once the
// hat is pulled off and the bare head takes its slot.
bool OutfitSystem::CheckIfOutfitExists(OutfitType type) const {
    Transform* piece = GetOutfit(type);
    // A piece hidden by another keeps its slot, so its own switch has to be checked as well.
    if (piece == nullptr || !piece->gameObject().activeSelf()) return false;
    const Outfit* outfit = piece->gameObject().GetComponent<Outfit>();
    // An object without an Outfit component cannot be marked naked and counts as clothing.
    return outfit == nullptr || !outfit->IsNaked;
}

// Leaves out empty slots and pieces without an active skinned mesh, so rigid pieces with a plain
// renderer get no skin, shape or bounds updates from the callers.
std::vector<SkinnedMeshRenderer*> OutfitSystem::PieceMeshes() const {
    std::vector<SkinnedMeshRenderer*> meshes;
    for (const auto& [type, piece] : Outfits) {
        if (!piece) continue;
        if (SkinnedMeshRenderer* mesh = FirstActiveSkinnedMesh(*piece)) meshes.push_back(mesh);
    }
    return meshes;
}

void OutfitSystem::UpdateCharacterBounds() {
    if (CharacterBody) CharacterBody->setLocalBounds(CharacterRenderBounds);
    for (SkinnedMeshRenderer* mesh : PieceMeshes())
        mesh->setLocalBounds(CharacterRenderBounds);
}

// [SECTION] materials

void OutfitSystem::SetSkin(Material* material, bool) {
    if (!CharacterBody) return;
    CharacterBody->setMaterial(material);
    // Remembered for pieces put on later, which take it in AttachSkinnedOutfit.
    CharacterMaterial = material;
    for (SkinnedMeshRenderer* mesh : PieceMeshes()) {
        // Pieces are recoloured just when their material's name marks it as skin, while the
        // skinWearers below take the material whatever theirs is called.
        if (materialnames::IsSkin(mesh->sharedMaterial())) mesh->setSharedMaterial(material);
    }
    for (const Ref<SkinnedMeshRenderer>& wearer : skinWearers) {
        if (wearer) wearer->setSharedMaterial(material);
    }
}

Material* OutfitSystem::EyeMaterial() const {
    if (!CharacterBody || CharacterBody->materialCount() <= kEyeMaterialSlot) return nullptr;
    return CharacterBody->materials()[kEyeMaterialSlot];
}

void OutfitSystem::SetEyes(Material* material) {
    if (!CharacterBody) return;
    std::vector<Material*> materials = CharacterBody->materials();
    // A body with too few materials gets null entries up to the eye slot. The edited list is a
    // local copy, so it has to be handed back whole.
    if (static_cast<int>(materials.size()) <= kEyeMaterialSlot)
        materials.resize(kEyeMaterialSlot + 1, nullptr);
    materials[kEyeMaterialSlot] = material;
    CharacterBody->setMaterials(materials);
}

void OutfitSystem::SetAccessories(engine::Texture* texture) {
    if (!CharacterBody) return;
    Material* own = CharacterBody->material();
    if (own == nullptr) return;
    own->SetTexture("_Accessory", texture);
    // The texture sits on the body's material, and passing that material through SetSkin spreads
    // it to the bare parts and the skin wearers.
    SetSkin(own, true);
}

void OutfitSystem::SetEyeFloat(const char* property, float value) {
    // The value lives just in the material: without an eye material it is dropped, unlike the
    // shape values, which are kept in fields.
    if (Material* eyes = EyeMaterial()) eyes->SetFloat(property, value);
}

void OutfitSystem::SetIrisOffset(int component, float value) {
    Material* eyes = EyeMaterial();
    if (eyes == nullptr) return;
    // The whole vector is read first so that the other component survives the write.
    engine::Vector4 offset = eyes->GetVector("_InnerIrisColorOffset");
    (component == 0 ? offset.x : offset.y) = value;
    eyes->SetVector("_InnerIrisColorOffset", offset);
}

void OutfitSystem::SetPupilSize(float value) {
    SetEyeFloat("_PupilSize", value);
}
void OutfitSystem::SetIrisSize(float value) {
    SetEyeFloat("_IrisSize", value);
}
void OutfitSystem::SetIrisOuterSize(float value) {
    SetEyeFloat("_OuterIrisColorSharpness", value);
}
void OutfitSystem::SetIrisInnerSize(float value) {
    SetEyeFloat("_InnerIrisColorShapness", value);
}
void OutfitSystem::SetIrisOffsetWidth(float value) {
    SetIrisOffset(0, value);
}
void OutfitSystem::SetIrisOffsetHeight(float value) {
    SetIrisOffset(1, value);
}

// [SECTION] shape values

void OutfitSystem::SetBodyShape(int index, float& field, float value) {
    // Stored even without a body, so that SetBlendShapes can apply it later. Just the body mesh is
    // changed here; a piece follows such a shape through OutfitFollowBlendShapes.
    field = value;
    if (CharacterBody) CharacterBody->SetBlendShapeWeight(index, value);
}

void OutfitSystem::SetGender(float value) {
    Gender = value;
    if (!CharacterBody) return;
    CharacterBody->SetBlendShapeWeight(kGenderShape, value);
    for (SkinnedMeshRenderer* mesh : PieceMeshes()) {
        // A mesh without blend shapes has no weight to set.
        if (mesh->sharedMesh && mesh->sharedMesh->blendShapeCount() >= 1)
            mesh->SetBlendShapeWeight(kGenderShape, value);
    }
}

void OutfitSystem::SetChest(float value) {
    ChestSize = value;
    if (!CharacterBody) return;
    CharacterBody->SetBlendShapeWeight(kGenderShape, Gender);
    for (SkinnedMeshRenderer* mesh : PieceMeshes()) {
        // Pieces hold the chest shape at an index of their own, and one with a single shape has
        // none.
        if (mesh->sharedMesh && mesh->sharedMesh->blendShapeCount() > 1)
            mesh->SetBlendShapeWeight(kChestPieceShape, value);
    }
}

void OutfitSystem::SetFace(float value) {
    SetBodyShape(kFaceShape, FaceShape, value);
}
void OutfitSystem::SetLashLength(float value) {
    SetBodyShape(kLashShape, LashLength, value);
}
void OutfitSystem::SetBrowThickness(float value) {
    SetBodyShape(kBrowShape, BrowSize, value);
}
void OutfitSystem::SetNoseBridge(float value) {
    SetBodyShape(kNoseBridgeShape, NoseBridgeAngle, value);
}
void OutfitSystem::SetNoseWidth(float value) {
    SetBodyShape(kNoseWidthShape, NoseWidth, value);
}
void OutfitSystem::SetNoseDown(float value) {
    SetBodyShape(kNoseDownShape, NoseDown, value);
}
void OutfitSystem::SetNoseUp(float value) {
    SetBodyShape(kNoseUpShape, NoseUp, value);
}
void OutfitSystem::SetMouthWide(float value) {
    SetBodyShape(kMouthWideShape, MouthWide, value);
}
void OutfitSystem::SetMouthThin(float value) {
    SetBodyShape(kMouthThinShape, MouthThin, value);
}
void OutfitSystem::SetEyeDown(float value) {
    SetBodyShape(kEyeDownShape, EyeDown, value);
}
void OutfitSystem::SetEyeUp(float value) {
    SetBodyShape(kEyeUpShape, EyeUp, value);
}
void OutfitSystem::SetEyeSquare(float value) {
    SetBodyShape(kEyeSquareShape, EyeSquare, value);
}
void OutfitSystem::SetEarElf(float value) {
    SetBodyShape(kEarElfShape, EarTipLength, value);
}

// Passes each stored field through its own setter, which changes no value but writes them all to
// the meshes again.
void OutfitSystem::SetBlendShapes() {
    SetGender(Gender);
    SetChest(ChestSize);
    SetFace(FaceShape);
    SetLashLength(LashLength);
    SetBrowThickness(BrowSize);
    SetEarElf(EarTipLength);
    SetEyeDown(EyeDown);
    SetEyeUp(EyeUp);
    SetEyeSquare(EyeSquare);
    SetNoseWidth(NoseWidth);
    SetNoseUp(NoseUp);
    SetNoseDown(NoseDown);
    SetNoseBridge(NoseBridgeAngle);
    SetMouthWide(MouthWide);
    SetMouthThin(MouthThin);
}

// [SECTION] bone scales and eye sockets

void OutfitSystem::ApplyBodyTransforms() {
    // The values are offsets from normal size, so 0 means scale 1. The head subtracts the height
    // to offset the root's scaling: with height 0.1 and headSize 0 the root gets 1.1 and the head
    // 0.9, and a head below the root ends at 0.99, close to its usual size.
    if (root) root->setLocalScale(Vector3::one() * (height + 1.0f));
    if (head) head->setLocalScale(Vector3::one() * (headSize + 1.0f - height));
    Vector3 shoulders(shoulderWidth + 1.0f, shoulderWidth + 1.0f, 1.0f);
    if (leftsShoulder) leftsShoulder->setLocalScale(shoulders);
    if (rightsShoulder) rightsShoulder->setLocalScale(shoulders);
}

// Reapplies all the scales, because the head's depends on the height too.
void OutfitSystem::SetHeight(float value) {
    height = value;
    ApplyBodyTransforms();
}
void OutfitSystem::SetHeadSize(float value) {
    headSize = value;
    ApplyBodyTransforms();
}
void OutfitSystem::SetShoulderWidth(float value) {
    shoulderWidth = value;
    ApplyBodyTransforms();
}

// The sockets' parent frame has z across the face, so the right socket mirrors the left in z.
void OutfitSystem::SetEyesTransforms() {
    if (!CharacterBody) return;
    // Tries the bone lookup once more when a socket is missing, then gives up quietly. The values
    // stay in their fields for the next call.
    if (!eyeSocket_L || !eyeSocket_R) GetBoneTransform();
    if (!eyeSocket_L || !eyeSocket_R) return;
    // A left socket at (0.1, 0.2, 0.03) puts the right one at (0.1, 0.2, -0.03), with the same
    // roll and scale.
    Vector3 mirrored(EyeSocketPosition.x, EyeSocketPosition.y, -EyeSocketPosition.z);
    engine::Quaternion roll = engine::Quaternion::Euler(0, 0, EyeSocketRotation);
    eyeSocket_L->SetLocalPositionAndRotation(EyeSocketPosition, roll);
    eyeSocket_R->SetLocalPositionAndRotation(mirrored, roll);
    eyeSocket_L->setLocalScale(EyeSocketScale);
    eyeSocket_R->setLocalScale(EyeSocketScale);
}

// This setter and those below change one stored number and pose both sockets anew, so that the two
// stay mirrored.
void OutfitSystem::SetEyePositionWidth(float value) {
    EyeSocketPosition.x = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyePositionHeight(float value) {
    EyeSocketPosition.y = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyePositionDepth(float value) {
    EyeSocketPosition.z = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleWidth(float value) {
    EyeSocketScale.x = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleHeight(float value) {
    EyeSocketScale.y = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeScaleDepth(float value) {
    EyeSocketScale.z = value;
    SetEyesTransforms();
}
void OutfitSystem::SetEyeTilt(float value) {
    EyeSocketRotation = value;
    SetEyesTransforms();
}

// [SECTION] what the hands reach on a body bone

Outfit* OutfitSystem::PieceAt(const Transform& bone, OutfitType type) const {
    Transform* piece = GetOutfit(type);
    // Here the parents' switches count too, since a piece under an inactive object cannot be
    // reached.
    if (piece == nullptr || !piece->gameObject().activeInHierarchy()) return nullptr;
    auto* outfit = piece->gameObject().GetComponent<Outfit>();
    if (outfit == nullptr) return nullptr;
    // Attach made the ridden bone the piece's parent, so the climb to a collider starts there.
    if (!outfit->AttachPoint.empty()) return HitBoneOf(piece->parent()) == &bone ? outfit : nullptr;
    SkinnedMeshRenderer* mesh = FirstActiveSkinnedMesh(*piece);
    if (mesh == nullptr) return nullptr;
    for (const Ref<Transform>& skinnedTo : mesh->bones)
        if (HitBoneOf(skinnedTo.get()) == &bone) return outfit;
    return nullptr;
}

Wearable* OutfitSystem::WearableAt(const Transform& bone) const {
    // A type missing from kPullOrder is never returned. Bare parts and pieces without a Wearable
    // do not end the search, so the next layer inward gets its turn.
    for (OutfitType type : kPullOrder) {
        Outfit* piece = PieceAt(bone, type);
        if (piece == nullptr || piece->IsNaked) continue;
        if (auto* worn = piece->GetComponent<Wearable>()) return worn;
    }
    return nullptr;
}

Outfit* OutfitSystem::BareSlotAt(const Transform& bone, OutfitType type) const {
    Outfit* piece = PieceAt(bone, type);
    return piece != nullptr && piece->IsNaked ? piece : nullptr;
}

NakedAccessory* OutfitSystem::BareAccessoryAt(const Transform& bone, OutfitType type) const {
    for (NakedAccessory* bare : GetComponentsInChildren<NakedAccessory>()) {
        // With several matching points on one bone, the first in the search order is taken.
        if (bare->type == type && HitBoneOf(&bare->transform()) == &bone) return bare;
    }
    return nullptr;
}

// The reverse of PieceAt: a bone at which a piece of this type can be reached, bare parts
// included. Unlike PieceAt it does not ask whether the piece is active.
const Transform* OutfitSystem::ReachBone(OutfitType type) const {
    Transform* piece = GetOutfit(type);
    auto* outfit = piece != nullptr ? piece->gameObject().GetComponent<Outfit>() : nullptr;
    if (outfit == nullptr) return nullptr;
    if (!outfit->AttachPoint.empty()) return HitBoneOf(piece->parent());
    SkinnedMeshRenderer* mesh = FirstActiveSkinnedMesh(*piece);
    if (mesh == nullptr) return nullptr;
    // Takes the first bone in the mesh's list that leads to a collider, so the order of that list
    // decides between several.
    for (const Ref<Transform>& skinnedTo : mesh->bones)
        if (const Transform* bone = HitBoneOf(skinnedTo.get())) return bone;
    return nullptr;
}
