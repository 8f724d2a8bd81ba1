/*
 * Turns the table of pieces into resource templates in up to three forms: worn on a body, loose in
 * the world, and a see-through outline. RegisterWardrobe stores a builder for each form under its
 * path, and the builders share one mesh and one material a piece, except that outlines use a
 * common shell material. A null attachPoint decides much of the rest: such a piece is skinned and
 * brings its own flat set of bones, while the others ride rigidly on one bone. Each form starts as
 * a detached, inactive root.
 */
#include "scenes/game/outfits/Wardrobe.h"

#include <map>
#include <memory>

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/MakeSeeThrough.h"
#include "game/outfits/MaterialNames.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitCatalog.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableOutline.h"
#include "game/outfits/WearablesDatabase.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/ModularBody.h"
#include "scenes/game/outfits/PieceSpec.h"

using namespace engine;

namespace {

constexpr float kHatLift = 0.05f;
constexpr float kLooseMass = 0.4f;

// [SECTION] meshes and materials, one of each a piece for the current world

int PartIndex(const SkinnedMesh& mesh, const std::string& name) {
    // Part names are matched exactly, and the first match wins, so names within a piece should be
    // unique.
    for (size_t i = 0; i < mesh.parts.size(); ++i) {
        if (mesh.parts[i].name == name) return static_cast<int>(i);
    }
    assert(false && "a piece shape names a part the piece does not have");
    return -1;
}

SkinnedMesh* BuildMesh(const std::vector<RigPart>& parts, const std::vector<PieceShape>& shapes,
                       const std::string& name) {
    SkinnedMesh* mesh = SkinnedMesh::Create(name);
    RigParts rig(*mesh);
    // Parts go in before the shapes, whose deltas name parts that have to be found in the mesh.
    for (const RigPart& part : parts)
        rig.Add(part);
    for (const PieceShape& shape : shapes) {
        std::vector<BlendShapeDelta> deltas;
        // The delta is a copy, so filling in its part number leaves the shared table untouched.
        for (auto [partName, delta] : shape.deltas) {
            delta.part = PartIndex(*mesh, partName);
            deltas.push_back(delta);
        }
        mesh->AddBlendShape(shape.name, deltas);
    }
    mesh->bounds = RigParts::kBodyBounds;
    return mesh;
}

SkinnedMesh* PieceMesh(const PieceSpec& spec, bool alternate = false) {
    static std::map<std::string, Ref<SkinnedMesh>> meshes;
    // The suffix gives the hat version its own cache entry; without it, whichever mesh was asked
    // for first would serve both.
    std::string key = spec.name + (alternate ? "/Alternate" : "");
    // Indexing creates an empty entry on first use, and the reference lets the new mesh be stored
    // straight into it.
    Ref<SkinnedMesh>& slot = meshes[key];
    if (!slot) {
        slot = alternate ? BuildMesh(spec.alternate, {}, key)
                         : BuildMesh(spec.parts, spec.shapes, key);
    }
    return slot.get();
}

// "HatFedora_Outfit_Cloth": the role is the second "_"-separated part of a material's name.
Material* PieceMaterial(const PieceSpec& spec) {
    static std::map<std::string, Ref<Material>> materials;
    Ref<Material>& slot = materials[spec.name];
    if (slot) return slot.get();
    // Naked parts get a skin material with a fixed starting colour, and the piece's own colours
    // are not used.
    if (spec.naked) {
        slot = Material::Create("Naked_Skin_Parts", Color::FromRGBA8(224, 172, 130));
    } else {
        // Underscores are dropped so that the role stays the second part: "Hat_Fedora" becomes
        // "HatFedora_Outfit_Cloth", where keeping them would make "Fedora" the role.
        std::string plain;
        for (char c : spec.name) {
            if (c != '_') plain += c;
        }
        slot = Material::Create(plain + "_Outfit_Cloth", spec.colors[0]);
        for (int k = 0; k < 5; ++k)
            slot->SetColor(materialnames::OutfitColor(k), spec.colors[k]);
    }
    return slot.get();
}

Material* ShellMaterial() {
    static Ref<Material> shell;
    if (!shell) {
        shell = Material::Create("Wardrobe_Outline_Shell", Color(1, 1, 1, 0.35f));
        // The colour has an alpha of 0.35, so the shell belongs in the transparent queue.
        shell->renderQueue = Material::kTransparentQueue;
    }
    return shell.get();
}

// [SECTION] bones in the bind pose

Vector3 BindPosition(const std::string& bone) {
    // A shoulder cap takes the place of the upper arm on its side, matching AddShoulders. A
    // humanoid bone gets the sum of local offsets up to the topmost bone, which holds for a bind
    // pose without rotations. Other names, the empty one included, give zero.
    HumanoidProportions body;
    if (bone == modularbones::kLeftShoulder || bone == modularbones::kRightShoulder) {
        Vector3 arm =
            BindPosition(bone == modularbones::kLeftShoulder ? "LeftUpperArm" : "RightUpperArm");
        return arm;
    }
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto human = static_cast<HumanBone>(i);
        if (HumanBoneName(human) != bone) continue;
        Vector3 position;
        for (HumanBone at = human; at != HumanBone::Count; at = HumanBoneParent(at))
            position += body.LocalPosition(at);
        return position;
    }
    return {};
}

// Flat bones under `parent`, one a name of the mesh: destroying the ones a body replaces
// never touches the others.
std::vector<Ref<Transform>> OwnBones(const SkinnedMesh& mesh, Transform& parent) {
    // BuildLoose finds this holder by its name, "Bones", so the two must agree.
    GameObject* holder = GameObject::Create("Bones", &parent);
    std::vector<Ref<Transform>> bones;
    for (const std::string& name : mesh.boneNames) {
        GameObject* bone = GameObject::Create(name, &holder->transform());
        // The holder sits at the parent's origin, so a bind position in body space can be used
        // directly as a local one.
        bone->transform().setLocalPosition(BindPosition(name));
        bones.emplace_back(&bone->transform());
    }
    return bones;
}

SkinnedMeshRenderer* Visual(const char* name, Transform& parent, SkinnedMesh* mesh,
                            Material* material, bool skinned) {
    GameObject* visual = GameObject::Create(name, &parent);
    auto* renderer = visual->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->setSharedMaterial(material);
    if (skinned) {
        // The bones go beside the visual, under the same parent, so moving the visual does not
        // move them. A rigid piece gets none and follows the renderer's own transform.
        renderer->bones = OwnBones(*mesh, *visual->transform().parent());
        renderer->rootBone = visual->transform().parent();
    }
    return renderer;
}

// Where the parts sit on average in the bind pose, for centring a loose copy.
Vector3 PartsCentre(const PieceSpec& spec) {
    // A plain average of part centres, whatever their size: parts at heights 1.0 and 1.2 give 1.1.
    // Parts of an attached piece are already relative to the piece, so no bone position is added.
    // An empty piece gives zero.
    Vector3 sum;
    for (const RigPart& part : spec.parts)
        sum += part.position +
               (spec.attachPoint ? Vector3() : BindPosition(part.bone ? part.bone : ""));
    return spec.parts.empty() ? sum : sum / static_cast<float>(spec.parts.size());
}

std::unique_ptr<GameObject> DetachedRoot(const std::string& name) {
    std::unique_ptr<GameObject> root = World::Current().CreateDetached(name);
    // Staying inactive keeps the template's components from running while the builder is still
    // filling them in. The caller owns the root.
    root->SetActive(false);
    return root;
}

// [SECTION] the three forms

void AddWorn(GameObject& root, const PieceSpec& spec, SkinnedMeshRenderer* renderer) {
    auto* wearable = root.AddComponent<Wearable>();
    wearable->rend = renderer;
    wearable->type = spec.type;
    // Just hats are raised; other slots sit where their bone puts them.
    wearable->yOffset = spec.type == OutfitType::Hat ? kHatLift : 0.0f;
    wearable->GetBackToInitialPosition = false;
    wearable->ripSound = scenekit::LoadClip("sounds/game/cloth_rip");
    wearable->outline = root.AddComponent<Outline>();
}

std::unique_ptr<GameObject> BuildPiece(const PieceSpec& spec) {
    std::unique_ptr<GameObject> root = DetachedRoot(spec.name);
    bool skinned = spec.attachPoint == nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    // A piece without parts gets an empty child instead of a visual, and `renderer` stays null.
    if (spec.parts.empty()) {
        GameObject::Create("Bare", &root->transform());
    } else {
        renderer =
            Visual("Visual", root->transform(), PieceMesh(spec), PieceMaterial(spec), skinned);
    }
    auto* outfit = root->AddComponent<Outfit>();
    outfit->Type = spec.type;
    outfit->AttachPoint = spec.attachPoint ? spec.attachPoint : "";
    outfit->IsNaked = spec.naked;
    // The hat version shares the piece's material, so both take the same colours. It is built
    // rigid and starts hidden, and the outfit's entry ties it to the hat slot.
    if (!spec.alternate.empty()) {
        SkinnedMeshRenderer* alternate = Visual("Alternate", root->transform(),
                                                PieceMesh(spec, true), PieceMaterial(spec), false);
        alternate->gameObject().SetActive(false);
        outfit->AlternateVisual.push_back({OutfitType::Hat, &alternate->gameObject()});
    }
    for (OutfitType hidden : spec.hides)
        outfit->IncompatibleSets.push_back({hidden, false, {}});
    if (spec.wearable) AddWorn(*root, spec, renderer);
    return root;
}

std::unique_ptr<GameObject> BuildLoose(const PieceSpec& spec) {
    std::unique_ptr<GameObject> root = DetachedRoot(spec.name + "_Loose");
    auto* body = root->AddComponent<Rigidbody>();
    body->setMass(kLooseMass);
    auto* box = root->AddComponent<BoxCollider>();
    // The box is scaled by the same factor as the grab scale below, so the two stay in proportion.
    box->setSize(Vector3(0.3f, 0.2f, 0.3f) * spec.looseScale);
    SkinnedMeshRenderer* renderer = Visual("Visual", root->transform(), PieceMesh(spec),
                                           PieceMaterial(spec), spec.attachPoint == nullptr);
    // Parts are laid out around the body's origin or the bone, so shifting by minus their centre
    // brings the middle to the root, where the box is.
    renderer->transform().setLocalPosition(-PartsCentre(spec));
    // A skinned piece is drawn where its own bones are, not where its renderer is: they move
    // with it, or a loose shirt would float its body's height above the hand that holds it.
    if (Transform* bones = root->transform().Find("Bones"))
        bones->setLocalPosition(-PartsCentre(spec));
    auto* loose = root->AddComponent<DummyWearable>();
    loose->rend = renderer;
    loose->rb = body;
    loose->coll = box;
    loose->price = spec.price;
    loose->sellEvent = "Sell_" + spec.name;
    // Scaling is switched on just for pieces whose loose form differs from the worn size.
    loose->doScale = spec.looseScale != 1.0f;
    loose->grabScale = Vector3::one() * spec.looseScale;
    loose->wearSound = scenekit::LoadClip("sounds/game/cloth_wear");
    loose->outline = root->AddComponent<Outline>();
    return root;
}

std::unique_ptr<GameObject> BuildOutline(const PieceSpec& spec) {
    std::unique_ptr<GameObject> root = DetachedRoot(spec.name + "_Outline");
    bool skinned = spec.attachPoint == nullptr;
    SkinnedMeshRenderer* renderer =
        Visual("Visual", root->transform(), PieceMesh(spec), ShellMaterial(), skinned);
    renderer->gameObject().AddComponent<MakeSeeThrough>();
    auto* shell = root->AddComponent<WearableOutline>();
    shell->outline = root->AddComponent<Outline>();
    // The outline starts switched off, so a fresh copy shows the shell alone.
    shell->outline->setEnabled(false);
    // Just a skinned piece hands over its renderer, since a rigid one has no bones to be replaced
    // by a body's.
    if (skinned) shell->skinnedMeshRenderer = renderer;
    return root;
}

}  // namespace

std::string LoosePath(const std::string& piece) {
    return "Wardrobe/Loose/" + piece;
}

std::string OutlinePath(const std::string& piece) {
    return "Wardrobe/Outline/" + piece;
}

void RegisterWardrobe() {
    // Both loaders have to be known before the records are loaded at the end.
    Pellow_CharacterObject::RegisterLoader();
    WearablesDatabase::RegisterLoader();
    for (const PieceSpec& spec : WardrobePieces()) {
        // The pointer is copied into the builders, which outlive this loop, where the loop's
        // reference would not.
        const PieceSpec* piece = &spec;  // the table lives for the program
        Resources::RegisterTemplate(OutfitCatalog::kPathPrefix + spec.name,
                                    [piece] { return BuildPiece(*piece); });
        OutfitCatalog::Add(spec.name);
        // Naked parts and other pieces that do not come off get the worn template alone, so their
        // loose and outline paths are not registered.
        if (!spec.wearable) continue;
        Resources::RegisterTemplate(LoosePath(spec.name), [piece] { return BuildLoose(*piece); });
        Resources::RegisterTemplate(OutlinePath(spec.name),
                                    [piece] { return BuildOutline(*piece); });
    }
    // Loading the records tells the worn and loose templates their record before any copy.
    WearablesDatabase::Load();
}
