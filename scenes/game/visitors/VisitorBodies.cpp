/*
 * Builds the pool of visitors that the game draws on. BuildVisitorPool makes the pool object
 * inactive and has BuildVisitor fill it: a humanoid body, its modular skin, a face, an X-ray
 * skeleton and, last, the Visitor component whose fields point to all of these. The face is one
 * mesh shared by the whole pool, and its parts and blend shapes are addressed by number, so the
 * two enums, FaceMesh and the clips have to keep the same order. The pool is switched on only once
 * its list is full.
 */
#include "scenes/game/visitors/VisitorBodies.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Layers.h"
#include "game/outfits/OutfitFollowBlendShapes.h"
#include "game/outfits/OutfitSystem.h"
#include "game/visitors/AudioClipData.h"
#include "game/visitors/BlendshapeAnimator.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/ModularBody.h"
#include "scenes/game/outfits/RigParts.h"
#include "scenes/game/visitors/VisitorLook.h"
#include "scenes/game/visitors/XRayBody.h"

using namespace engine;
using scenekit::LoadClip;

namespace {

// Sizes kLooks as well as the building loop. Raising it without adding a look still compiles, but
// leaves an entry whose name is null.
constexpr int kVisitorCount = 6;

// The bodies before their first preset: bare, in underwear, each with its own skin and eyes.
const std::array<VisitorLook, kVisitorCount> kLooks{{
    {"Marco", {Color::FromRGBA8(224, 172, 130), Color::FromRGBA8(70, 120, 60)}},
    {"Ada", {Color::FromRGBA8(141, 85, 54), Color::FromRGBA8(90, 60, 30)}},
    {"Sven", {Color::FromRGBA8(250, 214, 186), Color::FromRGBA8(70, 130, 220)}},
    {"Rosa", {Color::FromRGBA8(198, 134, 66), Color::FromRGBA8(60, 100, 50)}},
    {"Kofi", {Color::FromRGBA8(92, 56, 36), Color::FromRGBA8(60, 40, 25)}},
    {"Mei", {Color::FromRGBA8(241, 194, 125), Color::FromRGBA8(50, 40, 35)}},
}};

// [SECTION] the face's blend shapes, by index: the eyes close at 0 and 1, the mouth opens at 10
enum FaceShape {
    // The numbers are the order in which FaceMesh adds the shapes; a new shape has to go in at the
    // same place in both.
    EyeCloseLeft,
    EyeCloseRight,
    // From here to MouthWide, 2 to 9, are the eight shapes that Expression reaches by counting up
    // from BrowsUp, so they have to stay together and in this order.
    BrowsUp,
    BrowsAngry,
    BrowsSad,
    Blush,
    Smile,
    Frown,
    Squint,
    MouthWide,
    // Belongs to no clip; BuildVisitor gives its number to the Visitor.
    MouthOpen,
    // The four lip shapes, 11 to 14, each driven by a lip clip of its own in SetUpFace.
    MouthA,
    MouthO,
    MouthE,
    MouthM,
};

// Numbers of the face's parts, by which a blend shape says what it moves. A part added out of this
// order would make the shapes move the wrong piece.
enum FacePart {
    LidLeft,
    LidRight,
    BrowLeft,
    BrowRight,
    Mouth,
    CheekLeft,
    CheekRight,
    LashLeft,
    LashRight
};

// One face for every body: the look is in the skin material it shares with the body.
SkinnedMesh* FaceMesh() {
    static Ref<SkinnedMesh> shared;
    // The first call builds the mesh and later ones return it, so a change to it shows on every
    // visitor's face.
    if (shared) return shared.get();
    SkinnedMesh* mesh = SkinnedMesh::Create("VisitorFace");
    // The head is the only bone, so the whole face moves rigidly with it and the positions below
    // are measured from it.
    mesh->boneNames = {std::string(HumanBoneName(HumanBone::Head))};
    // The colour is the name of a material property, not a value. That is how one mesh can show a
    // different skin tone or brow colour on each visitor.
    auto part = [&](const char* name, Vector3 position, Vector3 scale, const char* color,
                    PrimitiveType primitive = PrimitiveType::Sphere) {
        mesh->AddPart({name, primitive, 0, position, Quaternion::identity(), scale, 0, color});
    };
    // Part order follows FacePart.
    part("LidLeft", {-0.07f, 0.215f, 0.155f}, {0.1f, 0.02f, 0.09f}, "_SkinTone");
    part("LidRight", {0.07f, 0.215f, 0.155f}, {0.1f, 0.02f, 0.09f}, "_SkinTone");
    part("BrowLeft", {-0.075f, 0.25f, 0.165f}, {0.08f, 0.02f, 0.02f}, "_BrowColor",
         PrimitiveType::Cube);
    part("BrowRight", {0.075f, 0.25f, 0.165f}, {0.08f, 0.02f, 0.02f}, "_BrowColor",
         PrimitiveType::Cube);
    part("Mouth", {0, 0.07f, 0.168f}, {0.09f, 0.022f, 0.04f}, "_Mouth");
    // The cheeks start at a thousandth of a unit, too small to notice. Blush adds 0.08 to their
    // width, which makes 0.081 at full weight.
    part("CheekLeft", {-0.11f, 0.11f, 0.14f}, {0.001f, 0.001f, 0.001f}, "_Blush");
    part("CheekRight", {0.11f, 0.11f, 0.14f}, {0.001f, 0.001f, 0.001f}, "_Blush");
    part("LashLeft", {-0.07f, 0.228f, 0.185f}, {0.08f, 0.006f, 0.012f}, "_LashesColor",
         PrimitiveType::Cube);
    part("LashRight", {0.07f, 0.228f, 0.185f}, {0.08f, 0.006f, 0.012f}, "_LashesColor",
         PrimitiveType::Cube);

    // Each delta names a part, then what full weight adds to its position, its scale and its
    // angles; empty braces leave that one alone.
    auto shape = [&](const char* name, std::vector<BlendShapeDelta> deltas) {
        mesh->AddBlendShape(name, std::move(deltas));
    };
    // Index order follows FaceShape.
    shape("EyeCloseLeft", {{LidLeft, {0, -0.04f, 0.004f}, {0, 0.075f, 0.01f}, {}}});
    // The lid closes by growing and sinking together: its height goes from 0.02 to 0.095 while its
    // centre drops from 0.215 to 0.175. The upper edge barely moves, from 0.225 to 0.2225, and the
    // lower one comes down from 0.205 to 0.1275 over the eye.
    shape("EyeCloseRight", {{LidRight, {0, -0.04f, 0.004f}, {0, 0.075f, 0.01f}, {}}});
    shape("BrowsUp", {{BrowLeft, {0, 0.025f, 0}, {}, {}}, {BrowRight, {0, 0.025f, 0}, {}, {}}});
    // The two brows mirror each other: they move toward the middle and turn by opposite angles,
    // which brings the inner ends down. BrowsSad turns them the other way.
    shape("BrowsAngry", {{BrowLeft, {0.005f, -0.012f, 0}, {}, {0, 0, -22}},
                         {BrowRight, {-0.005f, -0.012f, 0}, {}, {0, 0, 22}}});
    shape("BrowsSad", {{BrowLeft, {0, 0.008f, 0}, {}, {0, 0, 18}},
                       {BrowRight, {0, 0.008f, 0}, {}, {0, 0, -18}}});
    shape("Blush", {{CheekLeft, {}, {0.08f, 0.045f, 0.03f}, {}},
                    {CheekRight, {}, {0.08f, 0.045f, 0.03f}, {}}});
    shape("Smile", {{Mouth, {0, 0.006f, 0}, {0.045f, 0.012f, 0}, {}}});
    shape("Frown", {{Mouth, {0, -0.01f, 0}, {-0.025f, -0.006f, 0}, {}}});
    // A partial blink: the lid's height grows by 0.03 instead of 0.075, from 0.02 to 0.05.
    shape("Squint", {{LidLeft, {0, -0.015f, 0}, {0, 0.03f, 0}, {}},
                     {LidRight, {0, -0.015f, 0}, {0, 0.03f, 0}, {}}});
    shape("MouthWide", {{Mouth, {}, {0.04f, 0, 0}, {}}});
    shape("MouthOpen", {{Mouth, {0, -0.018f, 0}, {0, 0.075f, 0.01f}, {}}});
    shape("MouthA", {{Mouth, {0, -0.012f, 0}, {0.015f, 0.05f, 0.005f}, {}}});
    shape("MouthO", {{Mouth, {0, -0.01f, 0}, {-0.04f, 0.045f, 0.01f}, {}}});
    shape("MouthE", {{Mouth, {0, -0.004f, 0}, {0.045f, 0.018f, 0}, {}}});
    // Presses the lips together: the mouth's height falls from 0.022 to 0.01.
    shape("MouthM", {{Mouth, {}, {0.01f, -0.012f, 0}, {}}});
    // After the expressions: the face's share of the body's shape values, followed by name.
    shape("Face.LashLength", {{LashLeft, {0, 0.004f, 0.004f}, {0.01f, 0.012f, 0.006f}, {}},
                              {LashRight, {0, 0.004f, 0.004f}, {0.01f, 0.012f, 0.006f}, {}}});
    // The shapes named with "Face." have no number in FaceShape. Kept at the end, they leave the
    // numbers above unchanged.
    shape("Face.BrowSize",
          {{BrowLeft, {}, {0.02f, 0.02f, 0}, {}}, {BrowRight, {}, {0.02f, 0.02f, 0}, {}}});
    shape("Face.MouthWide", {{Mouth, {}, {0.05f, 0, 0}, {}}});
    shape("Face.MouthThin", {{Mouth, {}, {0, -0.012f, 0}, {}}});
    shared = mesh;
    return mesh;
}

// Every clip names every expression shape, so a transition always lands on a whole face.
BlendshapeClip Expression(const char* name, std::array<float, 8> weights) {
    BlendshapeClip clip{name, {}, 0.3f};
    // Weight i goes to shape BrowsUp + i. In Happy, weights[4] is 100 and lands on 2 + 4 = 6,
    // which is Smile.
    for (int i = 0; i < 8; ++i)
        clip.targets.push_back({BrowsUp + i, weights[i]});
    return clip;
}

// Fills the animator's two lists of clips; weights are percentages, with 100 for the whole shape.
// The columns follow FaceShape from BrowsUp on.
void SetUpFace(BlendshapeAnimator& face) {
    //                                  up  angry sad blush smile frown squint wide
    face.expressionClips = {Expression("Neutral", {0, 0, 0, 0, 15, 0, 0, 0}),
                            Expression("Happy", {55, 0, 0, 0, 100, 0, 35, 30}),
                            Expression("Sad", {0, 0, 100, 0, 0, 100, 20, 0}),
                            Expression("Angry", {0, 100, 0, 100, 0, 70, 45, 40})};
    // A lip clip names its own shape and none of the eight that expressions set, so speech and
    // expression never address the same index.
    face.lipClips = {{"A", {{MouthA, 100}}, 0.1f},
                     {"O", {{MouthO, 100}}, 0.1f},
                     {"E", {{MouthE, 100}}, 0.1f},
                     {"M", {{MouthM, 100}}, 0.1f}};
}

// Hangs a skinned renderer on a new child of the body. The bones must be in the order of the
// mesh's boneNames, and the material is shared, not copied, so a change to it shows on the other
// renderers that use it.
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

// Shown by switching its object on, unlike the two effects below, whose objects stay active and
// wait to be played.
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
    // Cleared after the preset has filled in the system, so that the preset cannot turn it back
    // on.
    particles->playOnAwake = false;
    return particles;
}

// Flames all over the body while it burns.
ParticleSystem* Burning(Transform& root) {
    GameObject* flames = GameObject::Create("Burning", &root);
    flames->transform().SetLocalPositionAndRotation({0, 0.9f, 0}, Quaternion::Euler(-90, 0, 0));
    auto* particles = flames->AddComponent<ParticleSystem>();
    ParticleEffects::Fire(*particles);
    // From here on the fire preset is reshaped, so these lines have to follow it: flames start
    // anywhere in a ball of radius 0.3 around the body's middle, and the negative gravity carries
    // them upward.
    particles->shape = ParticleShape::Sphere;
    particles->shapeRadius = 0.3f;
    particles->startSpeed = {0.3f, 0.9f};
    particles->gravityModifier = -0.6f;
    particles->rateOverTime = 40.0f;
    particles->playOnAwake = false;
    return particles;
}

// An empty object at a place given in the bone's space; whatever is put under it follows that
// bone.
Transform* Holder(const char* name, Transform& bone, Vector3 position) {
    GameObject* holder = GameObject::Create(name, &bone);
    holder->transform().setLocalPosition(position);
    return &holder->transform();
}

// The order matters: the modular body comes before the face, which borrows its material and joins
// its outfit system, and the Visitor comes after the parts it points to. The index must lie within
// kLooks.
Visitor* BuildVisitor(int index, Transform& poolTransform, Transform* parkPoint,
                      const AudioClipData& voices) {
    const VisitorLook& look = kLooks[index];
    GameObject* body =
        HumanoidBuilder::BuildBody("Visitor (" + std::to_string(index) + ")", &poolTransform);
    body->setLayer(Layers::VisitorBody);
    Transform& root = body->transform();
    // Without a park point the body stays where the builder put it.
    if (parkPoint != nullptr)
        root.SetPositionAndRotation(parkPoint->position(), parkPoint->rotation());
    // Relies on the builder's rig having a bone of this name, as does the chest further down.
    Transform& head = *root.FindDeep(HumanBoneName(HumanBone::Head));

    ModularBody modular = BuildModularBody(*body, look.base);
    SkinnedMesh* faceMesh = FaceMesh();
    // The mesh is shared but the bones are not: BonesOf looks them up under this visitor's root.
    // The body's own material gives the face the same skin.
    auto* faceRenderer = Skinned("Face", root, faceMesh, RigParts::BonesOf(*faceMesh, root),
                                 modular.body->sharedMaterial());
    faceRenderer->gameObject().AddComponent<OutfitFollowBlendShapes>();
    modular.outfitSystem->skinWearers.emplace_back(faceRenderer);
    // Moved by this body's bones too, so the picture on the tablet follows the visitor's pose.
    SkinnedMeshRenderer* skeleton = BuildXRayBody(root);

    auto* face = body->AddComponent<BlendshapeAnimator>();
    face->skinnedMeshRenderer = faceRenderer;
    SetUpFace(*face);

    auto* visitor = body->AddComponent<Visitor>();
    visitor->expressionManager = face;
    // The animator, mover, ragdoll and rigid body are looked up, not added: they are expected to
    // come with the built body.
    visitor->animator = body->GetComponent<Animator>();
    visitor->mover = body->GetComponent<RigidbodyMover>();
    visitor->ragdoll = body->GetComponent<Ragdoll>();
    // Knocked down at the counter, a visitor gets up and walks back to where it stood; one that
    // was walking away goes on.
    visitor->ragdoll->stoodUp.Add([visitor] { visitor->ReturnToStandPosition(); }, visitor);
    visitor->rb = body->GetComponent<Rigidbody>();
    visitor->SkeletonMeshRenderer = skeleton;
    visitor->RefMeshRenderer = modular.body;
    visitor->outfitSystem = modular.outfitSystem;
    visitor->faceRenderer = faceRenderer;
    visitor->mouthOpenBlendShapeIndex = MouthOpen;
    // At the height of the face's Mouth part, 0.07, and just in front of it: the mouth's surface
    // reaches 0.168 + 0.02 = 0.188.
    visitor->mouthContainer = Holder("MouthContainer", head, {0, 0.07f, 0.19f});
    visitor->jetPackContainer = Holder(
        "JetPackContainer", *root.FindDeep(HumanBoneName(HumanBone::Chest)), {0, 0.06f, -0.17f});
    GameObject* mouthWear = GameObject::Create("MouthWearIndicator", visitor->mouthContainer.get());
    mouthWear->SetActive(false);
    visitor->mouthWearIndicator = mouthWear;
    visitor->vipParticle = Sparkle(root);
    visitor->electorcuteParticle = Electrocution(root);
    visitor->burnParticle = Burning(root);
    visitor->eyes = modular.eyes;
    visitor->audioClipData = voices;
    // Each visitor gets both hurt sounds; the choice between them is not made here.
    visitor->maleHurtSfx = LoadClip("sounds/game/hurt_male");
    visitor->femaleHurtSfx = LoadClip("sounds/game/hurt_female");
    // The body's own switch, so it stays off when the pool object above it is turned on.
    body->SetActive(false);
    return visitor;
}

}  // namespace

GameObject* BuildVisitorPool(Transform* parent, Transform* parkPoint) {
    // A prop thrown at a visitor meets the bones of its body, not the capsule it walks in.
    Physics::IgnoreLayerCollision(Layers::VisitorBody, Layers::Props);
    GameObject* poolObject = GameObject::Create("VisitorPool", parent);
    // Off until allVisitors is full, so that neither the pool nor a body under it comes alive half
    // wired.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<VisitorPool>();
    // Loaded once, ahead of the loop, and handed to each visitor.
    AudioClipData voices = AudioClipData::Load("voices/voices");
    for (int i = 0; i < kVisitorCount; ++i)
        pool->allVisitors.push_back(BuildVisitor(i, poolObject->transform(), parkPoint, voices));
    poolObject->SetActive(true);
    return poolObject;
}
