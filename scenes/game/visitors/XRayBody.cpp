/*
 * Builds the skeleton that shows inside a visitor on the X-ray view: simple shapes for bones, with
 * a see-through layer of flesh around them. XRayBodyMesh puts the parts together into one skinned
 * mesh, and BuildXRayBody gives a visitor a renderer for it, tied to that visitor's own bones. The
 * mesh and both materials are made on first use and then shared, so a change to one shows on every
 * visitor. Parts refer to their colours by property name and to the flesh material by slot.
 */
#include "scenes/game/visitors/XRayBody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/ModularBody.h"
#include "scenes/game/outfits/RigParts.h"

using namespace engine;

namespace {

using P = PrimitiveType;

constexpr int kBoneSlot = 0;
// The place of FleshMaterial in the list that BuildXRayBody hands to the renderer; the two have to
// change together.
constexpr int kFleshSlot = 1;
// BoneMaterial defines the first two of these colours and FleshMaterial the third; a part's colour
// has to be one that its own material defines.
constexpr const char* kBone = "_Bone";
constexpr const char* kSocket = "_Socket";
constexpr const char* kFlesh = "_Flesh";

// A bar lying across the body (a rib, a collarbone): a capsule turned onto its side.
RigPart Across(const char* name, Vector3 position, float length, float thickness, float depth) {
    // A capsule is two units tall at scale 1, hence half the length: a rib 0.22 wide gets 0.11.
    // After the 90 degree turn its length lies along x and its thickness is what shows as height.
    return {.name = name,
            .primitive = P::Capsule,
            .position = position,
            .scale = {thickness, length * 0.5f, depth},
            .color = kBone,
            .euler = {0, 0, 90}};
}

// A long bone hanging down its bone: `length` from the joint, `width` across.
RigPart Long(const char* name, float length, float width, float x = 0) {
    // Centred half its length below the joint, so its top is at the joint: the humerus, 0.31 long,
    // has its centre at -0.155 and ends at -0.31. A small x sets two bones side by side.
    return {.name = name,
            .primitive = P::Capsule,
            .position = {x, -length * 0.5f, 0},
            .scale = {width, length * 0.5f, width},
            .color = kBone};
}

// A rounded lump whose size is its full width, height and depth.
RigPart Knob(const char* name, Vector3 position, Vector3 size, const char* color = kBone) {
    return {
        .name = name, .primitive = P::Sphere, .position = position, .scale = size, .color = color};
}

// For parts in the middle of the body, which belong to one bone. Paired parts skip it, since
// rig.Pair is told both bones.
RigPart On(const char* bone, RigPart part) {
    part.bone = bone;
    return part;
}

void AddSkull(RigParts& rig) {
    rig.Add(On("Head", Knob("Cranium", {0, 0.17f, -0.005f}, {0.27f, 0.26f, 0.27f})));
    rig.Add(On("Head", Knob("FaceBones", {0, 0.1f, 0.04f}, {0.2f, 0.15f, 0.2f})));
    rig.Add(On("Head", Knob("Jaw", {0, 0.05f, 0.05f}, {0.15f, 0.06f, 0.13f})));
    // Given for the side of negative x; Pair supplies the other eye, here on the same bone.
    rig.Pair(Knob("EyeSocket", {-0.055f, 0.155f, 0.11f}, {0.075f, 0.075f, 0.06f}, kSocket), "Head",
             "Head");
    // The dark parts have to break through the bone to be seen: this one reaches z 0.133 + 0.01 =
    // 0.143, just past the front of FaceBones at 0.04 + 0.1 = 0.14.
    rig.Add(On("Head", Knob("NoseHole", {0, 0.11f, 0.133f}, {0.03f, 0.045f, 0.02f}, kSocket)));
    rig.Add(On("Head", Knob("Grin", {0, 0.072f, 0.128f}, {0.085f, 0.014f, 0.02f}, kSocket)));
}

void AddTrunk(RigParts& rig) {
    // Height on the chest and width of each rib, top to bottom.
    const float ribs[][2] = {{0.13f, 0.22f}, {0.07f, 0.27f}, {0.01f, 0.28f}, {-0.05f, 0.25f}};
    int number = 0;
    // Ribs are 0.06 apart and 0.024 thick, which leaves gaps of 0.036 to read them by.
    for (const auto& [height, width] : ribs) {
        std::string name = "Rib" + std::to_string(++number);
        rig.Add(On("Chest", Across(name.c_str(), {0, height, 0.01f}, width, 0.024f, 0.15f)));
    }
    rig.Add(On("Chest", {.name = "Sternum",
                         .primitive = P::Cube,
                         .position = {0, 0.05f, 0.08f},
                         .scale = {0.035f, 0.17f, 0.02f},
                         .color = kBone}));
    RigPart collarbone = Across("Collarbone", {-0.09f, 0.18f, 0.04f}, 0.17f, 0.026f, 0.026f);
    // Replaces the 90 degrees from Across, so the collarbone slopes by ten degrees instead of
    // lying level.
    collarbone.euler = {0, 0, 80};
    rig.Pair(collarbone, "Chest", "Chest");
    // A step of 0.05 with knobs 0.04 tall keeps a gap of 0.01 between vertebrae.
    for (float height : {0.02f, 0.07f, 0.12f, 0.17f})
        rig.Add(On("Spine", Knob("Vertebra", {0, height, -0.04f}, {0.05f, 0.04f, 0.05f})));
    for (float height : {0.22f, 0.26f})
        rig.Add(On("Chest", Knob("NeckBone", {0, height, -0.01f}, {0.045f, 0.035f, 0.045f})));
    RigPart hip = Knob("HipBone", {-0.08f, 0.02f, 0}, {0.15f, 0.11f, 0.05f});
    hip.euler = {0, 0, -35};
    rig.Pair(hip, "Hips", "Hips");
    rig.Add(On("Hips", Knob("Sacrum", {0, -0.03f, -0.02f}, {0.06f, 0.09f, 0.05f})));
}

void AddLimbs(RigParts& rig) {
    rig.Pair(Long("Humerus", 0.31f, 0.04f), "LeftUpperArm", "RightUpperArm");
    // Left at the origin of the lower arm, which is the elbow joint itself; the hip joint below
    // does the same on the upper leg.
    rig.Pair(Knob("Elbow", {}, {0.05f, 0.05f, 0.05f}), "LeftLowerArm", "RightLowerArm");
    // With the ulna on the other side, the centres are 0.028 apart and a gap of 0.005 stays
    // between the two bones.
    rig.Pair(Long("Radius", 0.24f, 0.024f, -0.014f), "LeftLowerArm", "RightLowerArm");
    rig.Pair(Long("Ulna", 0.24f, 0.022f, 0.014f), "LeftLowerArm", "RightLowerArm");
    rig.Pair(Knob("Palm", {0, -0.04f, 0}, {0.065f, 0.07f, 0.03f}), "LeftHand", "RightHand");
    for (float x : {-0.022f, 0.0f, 0.022f}) {
        RigPart finger = Long("Finger", 0.07f, 0.014f, x);
        // Long starts a bone at the joint, here the wrist; the shift moves the finger to run from
        // -0.07 to -0.14, where it just overlaps the palm's lower end at -0.075.
        finger.position.y -= 0.07f;
        rig.Pair(finger, "LeftHand", "RightHand");
    }
    rig.Pair(Knob("HipJoint", {}, {0.06f, 0.06f, 0.06f}), "LeftUpperLeg", "RightUpperLeg");
    rig.Pair(Long("Femur", 0.42f, 0.05f), "LeftUpperLeg", "RightUpperLeg");
    rig.Pair(Knob("Kneecap", {0, 0, 0.025f}, {0.06f, 0.06f, 0.04f}), "LeftLowerLeg",
             "RightLowerLeg");
    rig.Pair(Long("Tibia", 0.41f, 0.045f, 0.01f), "LeftLowerLeg", "RightLowerLeg");
    rig.Pair(Long("Fibula", 0.38f, 0.02f, -0.03f), "LeftLowerLeg", "RightLowerLeg");
    rig.Pair(Knob("FootBones", {0, -0.03f, 0.05f}, {0.07f, 0.035f, 0.17f}), "LeftFoot",
             "RightFoot");
}

// The faint flesh: the body's bulk, a little larger than the bones, drawn see-through.
void AddFlesh(RigParts& rig) {
    // Gives each flesh part the colour and the slot that go together, so that none is drawn with
    // the bone material.
    auto flesh = [](const char* name, P primitive, Vector3 position, Vector3 scale) {
        return RigPart{.name = name,
                       .primitive = primitive,
                       .position = position,
                       .scale = scale,
                       .color = kFlesh,
                       .materialSlot = kFleshSlot};
    };
    rig.Add(On("Head", flesh("HeadFlesh", P::Sphere, {0, 0.15f, 0.01f}, {0.36f, 0.37f, 0.35f})));
    rig.Add(On("Spine", flesh("TorsoFlesh", P::Capsule, {0, 0.16f, 0}, {0.35f, 0.2f, 0.23f})));
    rig.Add(On("Hips", flesh("PelvisFlesh", P::Sphere, {0, 0.02f, 0}, {0.33f, 0.23f, 0.23f})));
    rig.Add(On("Chest", flesh("NeckFlesh", P::Capsule, {0, 0.23f, 0}, {0.1f, 0.06f, 0.1f})));
    rig.Pair(flesh("UpperArmFlesh", P::Capsule, {0, -0.14f, 0}, {0.1f, 0.15f, 0.1f}),
             "LeftUpperArm", "RightUpperArm");
    rig.Pair(flesh("ForearmFlesh", P::Capsule, {0, -0.13f, 0}, {0.085f, 0.14f, 0.085f}),
             "LeftLowerArm", "RightLowerArm");
    rig.Pair(flesh("HandFlesh", P::Sphere, {0, -0.05f, 0}, {0.1f, 0.11f, 0.1f}), "LeftHand",
             "RightHand");
    rig.Pair(flesh("ThighFlesh", P::Capsule, {0, -0.21f, 0}, {0.155f, 0.23f, 0.155f}),
             "LeftUpperLeg", "RightUpperLeg");
    rig.Pair(flesh("ShinFlesh", P::Capsule, {0, -0.21f, 0}, {0.12f, 0.22f, 0.12f}), "LeftLowerLeg",
             "RightLowerLeg");
}

// Bones lit a little, so their roundness shows, and glowing so they read from afar.
Material* BoneMaterial() {
    static Ref<Material> shared;
    if (shared) return shared.get();
    Material* bone = scenekit::Metal("XRay Bone", Color::FromRGBA8(205, 225, 250),
                                     Color::FromRGBA8(95, 125, 170));
    // The parts take their colour from these two names; the dark socket colour makes eyes, nose
    // and grin look like holes.
    bone->SetColor(kBone, Color::FromRGBA8(215, 232, 255));
    bone->SetColor(kSocket, Color::FromRGBA8(10, 22, 60));
    shared = bone;
    return bone;
}

Material* FleshMaterial() {
    static Ref<Material> shared;
    if (shared) return shared.get();
    Material* flesh = Material::Create("XRay Flesh", Color::FromRGBA8(90, 170, 255, 46));
    flesh->shading = MaterialShading::Unlit;
    // Drawn after the solid bones, so that they show through the flesh, whose alpha of 46 out of
    // 255 is about 18 percent.
    flesh->renderQueue = Material::kTransparentQueue;
    flesh->SetColor(kFlesh, Color::FromRGBA8(90, 170, 255, 46));
    shared = flesh;
    return flesh;
}

}  // namespace

SkinnedMesh* XRayBodyMesh() {
    static Ref<SkinnedMesh> shared;
    if (shared) return shared.get();
    SkinnedMesh* mesh = SkinnedMesh::Create("VisitorXRay");
    RigParts rig(*mesh, modularbones::All());
    AddSkull(rig);
    AddTrunk(rig);
    AddLimbs(rig);
    AddFlesh(rig);
    mesh->bounds = RigParts::kBodyBounds;
    // Kept only once all the parts are in, so a later call gets a finished mesh.
    shared = mesh;
    return mesh;
}

SkinnedMeshRenderer* BuildXRayBody(Transform& root) {
    GameObject* object = GameObject::Create("Skeleton", &root);
    // The tablet's camera draws this layer alone; on another one the skeleton would be missing
    // from its view.
    object->setLayer(Layers::XRay);
    auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = XRayBodyMesh();
    // Needs sharedMesh to be set first, as it reads from the mesh which bones to find under this
    // root.
    renderer->bones = RigParts::BonesOf(*renderer->sharedMesh, root);
    renderer->rootBone = &root;
    renderer->setSharedMaterials({BoneMaterial(), FleshMaterial()});
    // Unlike the visitor's face, the skeleton takes no paint.
    renderer->paintable = false;
    return renderer;
}
