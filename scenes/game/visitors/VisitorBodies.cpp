#include "scenes/game/visitors/VisitorBodies.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/visitors/AudioClipData.h"
#include "game/visitors/BlendshapeAnimator.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "scenes/game/visitors/VisitorLook.h"

using namespace engine;

namespace {

constexpr int kVisitorCount = 6;
constexpr int kXRayLayer = 8;

const std::array<VisitorLook, kVisitorCount> kLooks{{
    {"Marco", Color::FromRGBA8(224, 172, 130), Color::FromRGBA8(36, 112, 220),
     Color::FromRGBA8(255, 200, 40), Color::FromRGBA8(40, 44, 70), Color::FromRGBA8(120, 70, 40),
     Color::FromRGBA8(60, 36, 20), Color::FromRGBA8(70, 120, 60), 0, 1.78f, false, false},
    {"Ada", Color::FromRGBA8(141, 85, 54), Color::FromRGBA8(220, 40, 120),
     Color::FromRGBA8(250, 230, 90), Color::FromRGBA8(30, 30, 40), Color::FromRGBA8(230, 40, 60),
     Color::FromRGBA8(25, 18, 16), Color::FromRGBA8(90, 60, 30), 70, 1.68f, true, false},
    {"Sven", Color::FromRGBA8(250, 214, 186), Color::FromRGBA8(40, 170, 90),
     Color::FromRGBA8(250, 250, 250), Color::FromRGBA8(200, 160, 90), Color::FromRGBA8(30, 30, 30),
     Color::FromRGBA8(240, 200, 90), Color::FromRGBA8(70, 130, 220), 0, 1.85f, false, true},
    {"Rosa", Color::FromRGBA8(198, 134, 66), Color::FromRGBA8(255, 150, 30),
     Color::FromRGBA8(120, 40, 160), Color::FromRGBA8(60, 90, 170), Color::FromRGBA8(250, 250, 250),
     Color::FromRGBA8(150, 40, 30), Color::FromRGBA8(60, 100, 50), 65, 1.64f, true, true},
    {"Kofi", Color::FromRGBA8(92, 56, 36), Color::FromRGBA8(150, 50, 200),
     Color::FromRGBA8(60, 220, 200), Color::FromRGBA8(50, 50, 56), Color::FromRGBA8(240, 190, 70),
     Color::FromRGBA8(20, 16, 14), Color::FromRGBA8(60, 40, 25), 0, 1.80f, false, false},
    {"Mei", Color::FromRGBA8(241, 194, 125), Color::FromRGBA8(250, 250, 245),
     Color::FromRGBA8(220, 30, 50), Color::FromRGBA8(200, 30, 52), Color::FromRGBA8(30, 30, 40),
     Color::FromRGBA8(35, 30, 45), Color::FromRGBA8(50, 40, 35), 60, 1.62f, true, false},
}};

// [SECTION] the face's blend shapes, by index: the eyes close at 0 and 1, the mouth opens at 10
enum FaceShape {
    EyeCloseLeft,
    EyeCloseRight,
    BrowsUp,
    BrowsAngry,
    BrowsSad,
    Blush,
    Smile,
    Frown,
    Squint,
    MouthWide,
    MouthOpen,
    MouthA,
    MouthO,
    MouthE,
    MouthM,
};

enum FacePart { LidLeft, LidRight, BrowLeft, BrowRight, Mouth, CheekLeft, CheekRight, Nose };

int Bone(const SkinnedMesh& mesh, HumanBone bone) {
    std::string_view name = HumanBoneName(bone);
    for (size_t i = 0; i < mesh.boneNames.size(); ++i) {
        if (mesh.boneNames[i] == name) return static_cast<int>(i);
    }
    return 0;
}

std::vector<std::string> AllBoneNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kHumanBoneCount; ++i)
        names.emplace_back(HumanBoneName(static_cast<HumanBone>(i)));
    return names;
}

void Part(SkinnedMesh& mesh, const char* name, PrimitiveType primitive, HumanBone bone,
          Vector3 position, Vector3 scale, const char* color, Vector3 euler = {}) {
    mesh.AddPart(
        {name, primitive, Bone(mesh, bone), position, Quaternion::Euler(euler), scale, 0, color});
}

// Both sides of a limb: the left at -x, the right mirrored.
void Pair(SkinnedMesh& mesh, const char* name, PrimitiveType primitive, HumanBone left,
          HumanBone right, Vector3 position, Vector3 scale, const char* color) {
    Part(mesh, name, primitive, left, position, scale, color);
    Part(mesh, name, primitive, right, {-position.x, position.y, position.z}, scale, color);
}

SkinnedMesh* BodyMesh(const VisitorLook& look) {
    SkinnedMesh* mesh = SkinnedMesh::Create(std::string(look.name) + "Body");
    mesh->boneNames = AllBoneNames();
    using B = HumanBone;
    using P = PrimitiveType;
    Part(*mesh, "Pelvis", P::Sphere, B::Hips, {0, 0.02f, 0}, {0.34f, 0.24f, 0.24f}, "_Bottom");
    Part(*mesh, "Belt", P::Cylinder, B::Hips, {0, 0.1f, 0}, {0.33f, 0.025f, 0.23f}, "_Accent");
    Part(*mesh, "Torso", P::Capsule, B::Spine, {0, 0.16f, 0}, {0.36f, 0.2f, 0.24f}, "_Top");
    Part(*mesh, "Stripe", P::Cylinder, B::Chest, {0, 0.02f, 0}, {0.37f, 0.03f, 0.25f}, "_Accent");
    int bust = mesh->AddPart({"Bust",
                              P::Sphere,
                              Bone(*mesh, B::Chest),
                              {0, 0.04f, 0.09f},
                              Quaternion::identity(),
                              {0.001f, 0.001f, 0.001f},
                              0,
                              "_Top"});
    Part(*mesh, "Collar", P::Cylinder, B::Chest, {0, 0.2f, 0}, {0.18f, 0.02f, 0.16f}, "_Accent");
    Part(*mesh, "Neck", P::Cylinder, B::Chest, {0, 0.23f, 0}, {0.1f, 0.05f, 0.1f}, "_Skin");
    Part(*mesh, "Head", P::Sphere, B::Head, {0, 0.15f, 0.01f}, {0.36f, 0.37f, 0.35f}, "_Skin");
    Pair(*mesh, "Ear", P::Sphere, B::Head, B::Head, {-0.18f, 0.14f, 0}, {0.06f, 0.08f, 0.05f},
         "_Skin");
    Part(*mesh, "Hair", P::Sphere, B::Head, {0, 0.22f, -0.02f}, {0.385f, 0.26f, 0.38f}, "_Hair");
    if (look.longHair) {
        Part(*mesh, "HairBack", P::Capsule, B::Head, {0, 0.06f, -0.12f}, {0.34f, 0.17f, 0.15f},
             "_Hair");
    }
    if (look.hat) {
        Part(*mesh, "HatBrim", P::Cylinder, B::Head, {0, 0.3f, 0}, {0.46f, 0.012f, 0.46f},
             "_Accent");
        Part(*mesh, "HatCrown", P::Cylinder, B::Head, {0, 0.37f, 0}, {0.28f, 0.07f, 0.28f},
             "_Accent");
    }
    Pair(*mesh, "Sleeve", P::Capsule, B::LeftUpperArm, B::RightUpperArm, {0, -0.14f, 0},
         {0.12f, 0.15f, 0.12f}, "_Top");
    Pair(*mesh, "Forearm", P::Capsule, B::LeftLowerArm, B::RightLowerArm, {0, -0.13f, 0},
         {0.09f, 0.14f, 0.09f}, "_Skin");
    Pair(*mesh, "Hand", P::Sphere, B::LeftHand, B::RightHand, {0, -0.05f, 0}, {0.1f, 0.11f, 0.1f},
         "_Skin");
    Pair(*mesh, "Thigh", P::Capsule, B::LeftUpperLeg, B::RightUpperLeg, {0, -0.21f, 0},
         {0.16f, 0.23f, 0.16f}, "_Bottom");
    Pair(*mesh, "Shin", P::Capsule, B::LeftLowerLeg, B::RightLowerLeg, {0, -0.21f, 0},
         {0.13f, 0.22f, 0.13f}, "_Bottom");
    Pair(*mesh, "Shoe", P::Cube, B::LeftFoot, B::RightFoot, {0, -0.02f, 0.05f},
         {0.12f, 0.08f, 0.25f}, "_Shoes");
    mesh->AddBlendShape("ChestSize", {{bust, {}, {0.27f, 0.13f, 0.1f}, {}}});
    return mesh;
}

SkinnedMesh* FaceMesh(const VisitorLook& look) {
    SkinnedMesh* mesh = SkinnedMesh::Create(std::string(look.name) + "Face");
    mesh->boneNames = {std::string(HumanBoneName(HumanBone::Head))};
    auto part = [&](const char* name, Vector3 position, Vector3 scale, const char* color,
                    PrimitiveType primitive = PrimitiveType::Sphere) {
        mesh->AddPart({name, primitive, 0, position, Quaternion::identity(), scale, 0, color});
    };
    // Part order follows FacePart.
    part("LidLeft", {-0.07f, 0.215f, 0.155f}, {0.1f, 0.02f, 0.09f}, "_Skin");
    part("LidRight", {0.07f, 0.215f, 0.155f}, {0.1f, 0.02f, 0.09f}, "_Skin");
    part("BrowLeft", {-0.075f, 0.25f, 0.165f}, {0.08f, 0.02f, 0.02f}, "_Hair", PrimitiveType::Cube);
    part("BrowRight", {0.075f, 0.25f, 0.165f}, {0.08f, 0.02f, 0.02f}, "_Hair", PrimitiveType::Cube);
    part("Mouth", {0, 0.07f, 0.168f}, {0.09f, 0.022f, 0.04f}, "_Mouth");
    part("CheekLeft", {-0.11f, 0.11f, 0.14f}, {0.001f, 0.001f, 0.001f}, "_Blush");
    part("CheekRight", {0.11f, 0.11f, 0.14f}, {0.001f, 0.001f, 0.001f}, "_Blush");
    part("Nose", {0, 0.14f, 0.18f}, {0.055f, 0.065f, 0.06f}, "_Skin");

    auto shape = [&](const char* name, std::vector<BlendShapeDelta> deltas) {
        mesh->AddBlendShape(name, std::move(deltas));
    };
    // Index order follows FaceShape.
    shape("EyeCloseLeft", {{LidLeft, {0, -0.04f, 0.004f}, {0, 0.075f, 0.01f}, {}}});
    shape("EyeCloseRight", {{LidRight, {0, -0.04f, 0.004f}, {0, 0.075f, 0.01f}, {}}});
    shape("BrowsUp", {{BrowLeft, {0, 0.025f, 0}, {}, {}}, {BrowRight, {0, 0.025f, 0}, {}, {}}});
    shape("BrowsAngry", {{BrowLeft, {0.005f, -0.012f, 0}, {}, {0, 0, -22}},
                         {BrowRight, {-0.005f, -0.012f, 0}, {}, {0, 0, 22}}});
    shape("BrowsSad", {{BrowLeft, {0, 0.008f, 0}, {}, {0, 0, 18}},
                       {BrowRight, {0, 0.008f, 0}, {}, {0, 0, -18}}});
    shape("Blush", {{CheekLeft, {}, {0.08f, 0.045f, 0.03f}, {}},
                    {CheekRight, {}, {0.08f, 0.045f, 0.03f}, {}}});
    shape("Smile", {{Mouth, {0, 0.006f, 0}, {0.045f, 0.012f, 0}, {}}});
    shape("Frown", {{Mouth, {0, -0.01f, 0}, {-0.025f, -0.006f, 0}, {}}});
    shape("Squint", {{LidLeft, {0, -0.015f, 0}, {0, 0.03f, 0}, {}},
                     {LidRight, {0, -0.015f, 0}, {0, 0.03f, 0}, {}}});
    shape("MouthWide", {{Mouth, {}, {0.04f, 0, 0}, {}}});
    shape("MouthOpen", {{Mouth, {0, -0.018f, 0}, {0, 0.075f, 0.01f}, {}}});
    shape("MouthA", {{Mouth, {0, -0.012f, 0}, {0.015f, 0.05f, 0.005f}, {}}});
    shape("MouthO", {{Mouth, {0, -0.01f, 0}, {-0.04f, 0.045f, 0.01f}, {}}});
    shape("MouthE", {{Mouth, {0, -0.004f, 0}, {0.045f, 0.018f, 0}, {}}});
    shape("MouthM", {{Mouth, {}, {0.01f, -0.012f, 0}, {}}});
    return mesh;
}

// Every clip names every expression shape, so a transition always lands on a whole face.
BlendshapeClip Expression(const char* name, std::array<float, 8> weights) {
    BlendshapeClip clip{name, {}, 0.3f};
    for (int i = 0; i < 8; ++i)
        clip.targets.push_back({BrowsUp + i, weights[i]});
    return clip;
}

void SetUpFace(BlendshapeAnimator& face) {
    //                                  up  angry sad blush smile frown squint wide
    face.expressionClips = {Expression("Neutral", {0, 0, 0, 0, 15, 0, 0, 0}),
                            Expression("Happy", {55, 0, 0, 0, 100, 0, 35, 30}),
                            Expression("Sad", {0, 0, 100, 0, 0, 100, 20, 0}),
                            Expression("Angry", {0, 100, 0, 100, 0, 70, 45, 40})};
    face.lipClips = {{"A", {{MouthA, 100}}, 0.1f},
                     {"O", {{MouthO, 100}}, 0.1f},
                     {"E", {{MouthE, 100}}, 0.1f},
                     {"M", {{MouthM, 100}}, 0.1f}};
}

Material* BodyMaterial(const VisitorLook& look) {
    Material* material = Material::Create(std::string(look.name) + "_Skin", look.skin);
    material->SetColor("_Skin", look.skin);
    material->SetColor("_Top", look.top);
    material->SetColor("_Accent", look.accent);
    material->SetColor("_Bottom", look.bottom);
    material->SetColor("_Shoes", look.shoes);
    material->SetColor("_Hair", look.hair);
    material->SetColor("_Mouth", Color::FromRGBA8(120, 30, 40));
    material->SetColor("_Blush", Color::FromRGBA8(240, 90, 100));
    return material;
}

SkinnedMeshRenderer* Skinned(const char* name, Transform& root, SkinnedMesh* mesh,
                             const std::vector<Ref<Transform>>& bones, Material* material) {
    GameObject* object = GameObject::Create(name, &root);
    auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->bones = bones;
    renderer->rootBone = &root;
    renderer->setSharedMaterial(material);
    renderer->paintable = true;
    return renderer;
}

std::vector<Ref<Transform>> BonesOf(const SkinnedMesh& mesh, Transform& root) {
    std::vector<Ref<Transform>> bones;
    for (const std::string& name : mesh.boneNames)
        bones.emplace_back(root.FindDeep(name));
    return bones;
}

// One material shared by every body of the current world; a new world makes it afresh.
Material* SharedMaterial(Ref<Material>& slot, const char* name, Color color) {
    if (!slot) slot = Material::Create(name, color);
    return slot.get();
}

// White eyeballs under the head with a coloured iris and a pupil on their forward side, so
// turning the eyeball turns the gaze.
Ref<Transform> Eye(const char* name, Transform& head, float side, Color iris) {
    static Ref<Material> whiteSlot, pupilSlot;
    Material* white = SharedMaterial(whiteSlot, "EyeWhite", Color::FromRGBA8(250, 250, 250));
    Material* pupil = SharedMaterial(pupilSlot, "Pupil", Color::FromRGBA8(12, 12, 16));
    GameObject* eye = GameObject::Create(name, &head);
    eye->transform().setLocalPosition({side * 0.07f, 0.185f, 0.148f});
    eye->transform().setLocalScale({0.085f, 0.095f, 0.085f});
    eye->AddComponent<MeshRenderer>(PrimitiveType::Sphere, white);
    GameObject* irisObject = GameObject::Create("Iris", &eye->transform());
    irisObject->transform().setLocalPosition({0, 0, 0.38f});
    irisObject->transform().setLocalScale({0.62f, 0.62f, 0.3f});
    irisObject->AddComponent<MeshRenderer>(PrimitiveType::Sphere,
                                           Material::Create(std::string(name) + "Iris", iris));
    GameObject* pupilObject = GameObject::Create("Pupil", &irisObject->transform());
    pupilObject->transform().setLocalPosition({0, 0, 0.3f});
    pupilObject->transform().setLocalScale({0.55f, 0.55f, 0.5f});
    pupilObject->AddComponent<MeshRenderer>(PrimitiveType::Sphere, pupil);
    return &eye->transform();
}

// The X-ray view's bones: pale capsules along every bone, on their own layer.
SkinnedMesh* SkeletonMesh() {
    static Ref<SkinnedMesh> shared;
    if (shared) return shared.get();
    SkinnedMesh* mesh = SkinnedMesh::Create("VisitorSkeleton");
    mesh->boneNames = AllBoneNames();
    using B = HumanBone;
    using P = PrimitiveType;
    Part(*mesh, "Skull", P::Sphere, B::Head, {0, 0.15f, 0}, {0.28f, 0.3f, 0.28f}, "_Color");
    Part(*mesh, "Spine", P::Capsule, B::Spine, {0, 0.15f, 0}, {0.06f, 0.2f, 0.06f}, "_Color");
    Part(*mesh, "Ribs", P::Sphere, B::Chest, {0, 0.08f, 0}, {0.3f, 0.26f, 0.18f}, "_Color");
    Part(*mesh, "Pelvis", P::Sphere, B::Hips, {0, 0, 0}, {0.28f, 0.14f, 0.16f}, "_Color");
    Pair(*mesh, "Humerus", P::Capsule, B::LeftUpperArm, B::RightUpperArm, {0, -0.15f, 0},
         {0.04f, 0.15f, 0.04f}, "_Color");
    Pair(*mesh, "Radius", P::Capsule, B::LeftLowerArm, B::RightLowerArm, {0, -0.13f, 0},
         {0.035f, 0.13f, 0.035f}, "_Color");
    Pair(*mesh, "Femur", P::Capsule, B::LeftUpperLeg, B::RightUpperLeg, {0, -0.21f, 0},
         {0.05f, 0.21f, 0.05f}, "_Color");
    Pair(*mesh, "Tibia", P::Capsule, B::LeftLowerLeg, B::RightLowerLeg, {0, -0.21f, 0},
         {0.045f, 0.21f, 0.045f}, "_Color");
    shared = mesh;
    return mesh;
}

GameObject* Sparkle(Transform& root) {
    GameObject* sparkle = GameObject::Create("VipSparkle", &root);
    sparkle->transform().setLocalPosition({0, 1.1f, 0});
    ParticleEffects::Sparkle(*sparkle->AddComponent<ParticleSystem>());
    sparkle->SetActive(false);
    return sparkle;
}

ParticleSystem* Electrocution(Transform& root) {
    GameObject* crackle = GameObject::Create("Electrocute", &root);
    crackle->transform().setLocalPosition({0, 1.0f, 0});
    auto* particles = crackle->AddComponent<ParticleSystem>();
    ParticleEffects::Electric(*particles);
    particles->playOnAwake = false;
    return particles;
}

Transform* Holder(const char* name, Transform& bone, Vector3 position) {
    GameObject* holder = GameObject::Create(name, &bone);
    holder->transform().setLocalPosition(position);
    return &holder->transform();
}

Visitor* BuildVisitor(int index, Transform& poolTransform, Transform* parkPoint,
                      const AudioClipData& voices) {
    const VisitorLook& look = kLooks[index];
    HumanoidProportions proportions;
    proportions.height = look.height;
    GameObject* body = HumanoidBuilder::BuildBody("Visitor (" + std::to_string(index) + ")",
                                                  &poolTransform, proportions);
    Transform& root = body->transform();
    if (parkPoint != nullptr)
        root.SetPositionAndRotation(parkPoint->position(), parkPoint->rotation());
    Transform& head = *root.FindDeep(HumanBoneName(HumanBone::Head));

    SkinnedMesh* bodyMesh = BodyMesh(look);
    Material* material = BodyMaterial(look);
    auto* bodyRenderer = Skinned("Body", root, bodyMesh, BonesOf(*bodyMesh, root), material);
    if (look.chestSize > 0)
        bodyRenderer->SetBlendShapeWeight(bodyMesh->GetBlendShapeIndex("ChestSize"),
                                          look.chestSize);
    SkinnedMesh* faceMesh = FaceMesh(look);
    auto* faceRenderer = Skinned("Face", root, faceMesh, BonesOf(*faceMesh, root), material);
    auto* skeleton = Skinned("Skeleton", root, SkeletonMesh(), {},
                             Material::Create("Bone", Color::FromRGBA8(235, 240, 250)));
    skeleton->gameObject().setLayer(kXRayLayer);
    skeleton->paintable = false;

    auto* face = body->AddComponent<BlendshapeAnimator>();
    face->skinnedMeshRenderer = faceRenderer;
    SetUpFace(*face);

    auto* visitor = body->AddComponent<Visitor>();
    visitor->expressionManager = face;
    visitor->animator = body->GetComponent<Animator>();
    visitor->mover = body->GetComponent<RigidbodyMover>();
    visitor->rb = body->GetComponent<Rigidbody>();
    visitor->SkeletonMeshRenderer = skeleton;
    visitor->RefMeshRenderer = bodyRenderer;
    visitor->faceRenderer = faceRenderer;
    visitor->mouthOpenBlendShapeIndex = MouthOpen;
    visitor->mouthContainer = Holder("MouthContainer", head, {0, 0.07f, 0.19f});
    visitor->jetPackContainer = Holder(
        "JetPackContainer", *root.FindDeep(HumanBoneName(HumanBone::Chest)), {0, 0.06f, -0.17f});
    GameObject* mouthWear = GameObject::Create("MouthWearIndicator", visitor->mouthContainer.get());
    mouthWear->SetActive(false);
    visitor->mouthWearIndicator = mouthWear;
    visitor->vipParticle = Sparkle(root);
    visitor->electorcuteParticle = Electrocution(root);
    visitor->eyes = {Eye("EyeLeft", head, -1.0f, look.iris),
                     Eye("EyeRight", head, 1.0f, look.iris)};
    visitor->audioClipData = voices;
    body->SetActive(false);
    return visitor;
}

}  // namespace

GameObject* BuildVisitorPool(Transform* parent, Transform* parkPoint) {
    GameObject* poolObject = GameObject::Create("VisitorPool", parent);
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<VisitorPool>();
    AudioClipData voices = AudioClipData::Load("voices/voices");
    for (int i = 0; i < kVisitorCount; ++i)
        pool->allVisitors.push_back(BuildVisitor(i, poolObject->transform(), parkPoint, voices));
    poolObject->SetActive(true);
    return poolObject;
}
