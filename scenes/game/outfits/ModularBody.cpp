/*
 * Turns a plain humanoid into a modular character: extra bones first, then a skinned renderer
 * whose mesh is put together from primitives and bound to those bones by name. The mesh is built
 * once and shared, while the two materials are made for each body, so colours stay with the
 * character. Parts carry no colour value, just the name of a material property that SkinMaterial
 * or EyeMaterial fills. Blend shapes address parts by number, so the BodyPart enum has to follow
 * the order in which AddBodyParts adds them, and the shapes' own order matters to OutfitSystem in
 * the same way.
 */
#include "scenes/game/outfits/ModularBody.h"

#include <array>

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "game/outfits/OutfitSystem.h"
#include "scenes/game/outfits/RigParts.h"

using namespace engine;

namespace modularbones {

// This list seeds the body mesh's bone names, so a humanoid bone's index there equals its
// HumanBone value and the extra bones start at kHumanBoneCount.
std::vector<std::string> All() {
    std::vector<std::string> names;
    for (int i = 0; i < kHumanBoneCount; ++i)
        names.emplace_back(HumanBoneName(static_cast<HumanBone>(i)));
    for (const char* name :
         {kRoot, kLeftShoulder, kRightShoulder, kSocketLeft, kSocketRight, kEyeLeft, kEyeRight})
        names.emplace_back(name);
    return names;
}

}  // namespace modularbones

namespace {

// The left eye in the sockets' frame (x back to front reversed, y up, z across the face); the
// right one mirrors it in z.
constexpr Vector3 kLeftSocket{-0.148f, 0.185f, -0.07f};

// [SECTION] the bones

Transform* Child(const char* name, Transform& parent, Vector3 position = {}, Vector3 euler = {}) {
    // The pose is set after parenting and is local, so `position` is in the parent's frame and
    // `euler` is in degrees.
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPositionAndRotation(position, Quaternion::Euler(euler));
    return &object->transform();
}

// The root bone scales the whole body; the ragdoll's bones keep their poses relative to it.
void AddRootBone(Transform& character) {
    Transform* hips = character.Find(HumanBoneName(HumanBone::Hips));
    Transform* root = Child(modularbones::kRoot, character);
    // The new root sits at zero with no rotation, so the hips' local pose means the same under it
    // as it did under the character.
    if (hips != nullptr) hips->SetParent(root, false);
}

// The caps hang on the chest, at the spot where the upper arms start, so turning an arm leaves its
// cap in place. The chest bone has to exist already. The right cap is the left one with x negated.
void AddShoulders(Transform& character) {
    Transform* chest = character.FindDeep(HumanBoneName(HumanBone::Chest));
    HumanoidProportions body;
    Vector3 left = body.LocalPosition(HumanBone::LeftUpperArm);
    Child(modularbones::kLeftShoulder, *chest, left);
    Child(modularbones::kRightShoulder, *chest, {-left.x, left.y, left.z});
}

std::vector<Ref<Transform>> AddEyes(Transform& character) {
    Transform* head = character.FindDeep(HumanBoneName(HumanBone::Head));
    // A quarter turn about y makes this frame's z run along the head's x, and its x along the
    // head's negative z.
    Transform* sockets = Child("EyeSockets", *head, {}, {0, 90, 0});
    std::vector<Ref<Transform>> eyes;
    for (auto [socketName, eyeName, side] :
         {std::tuple{modularbones::kSocketLeft, modularbones::kEyeLeft, 1.0f},
          std::tuple{modularbones::kSocketRight, modularbones::kEyeRight, -1.0f}}) {
        // With side 1 the left socket is at (-0.148, 0.185, -0.07), which the quarter turn puts at
        // (-0.07, 0.185, 0.148) in the head's frame: left of centre and forward. With side -1 just
        // z flips, giving 0.07 on the other side of the face.
        Transform* socket =
            Child(socketName, *sockets, {kLeftSocket.x, kLeftSocket.y, side * kLeftSocket.z});
        // The mount turns back out of the sockets' frame, so an eyeball at rest looks ahead.
        Transform* mount = Child("EyeMount", *socket, {}, {0, -90, 0});
        // The eyeball itself starts without rotation, because the mount above it has already
        // undone the quarter turn. The left eye is returned first.
        eyes.emplace_back(Child(eyeName, *mount));
    }
    return eyes;
}

// [SECTION] the body mesh

enum BodyPart {
    // These values are part indices in the body mesh, used by the blend shape deltas. A new part
    // needs the same place here and in AddBodyParts, or the deltas after it would deform the wrong
    // parts.
    Pelvis,
    Torso,
    Neck,
    Head,
    Nose,
    EarLeft,
    EarRight,
    EarTipLeft,
    EarTipRight,
    StudLeft,
    StudRight,
    ShoulderLeft,
    ShoulderRight,
    UpperArmLeft,
    UpperArmRight,
    ForearmLeft,
    ForearmRight,
    HandLeft,
    HandRight,
    BraceletLeft,
    BraceletRight,
    ThighLeft,
    ThighRight,
    ShinLeft,
    ShinRight,
    FootLeft,
    FootRight,
    // The eight eye parts must stay consecutive with the two scleras first: EyeParts walks from
    // ScleraLeft to PupilRight and tells whites from the rest by comparing with ScleraRight.
    ScleraLeft,
    ScleraRight,
    OuterIrisLeft,
    OuterIrisRight,
    InnerIrisLeft,
    InnerIrisRight,
    PupilLeft,
    PupilRight,
};

// Pair adds the left part and then the right, which is why the enum lists each pair side by side
// in that order. Limb parts sit below their joint on negative y, so turning the joint swings them.
void AddBodyParts(RigParts& rig) {
    using P = PrimitiveType;
    const char* skin = "_SkinTone";
    // The pelvis takes the underwear colour instead of the skin tone, so the bare body has
    // underwear without a part for it.
    rig.Add({.name = "Pelvis",
             .primitive = P::Sphere,
             .bone = "Hips",
             .position = {0, 0.02f, 0},
             .scale = {0.33f, 0.23f, 0.23f},
             .color = "_UnderwearBottomColor_Opacity"});
    rig.Add({.name = "Torso",
             .primitive = P::Capsule,
             .bone = "Spine",
             .position = {0, 0.16f, 0},
             .scale = {0.35f, 0.2f, 0.23f},
             .color = skin});
    // The neck is held by the chest, so it does not turn with the head.
    rig.Add({.name = "Neck",
             .primitive = P::Cylinder,
             .bone = "Chest",
             .position = {0, 0.23f, 0},
             .scale = {0.1f, 0.05f, 0.1f},
             .color = skin});
    rig.Add({.name = "Head",
             .primitive = P::Sphere,
             .bone = "Head",
             .position = {0, 0.15f, 0.01f},
             .scale = {0.36f, 0.37f, 0.35f},
             .color = skin});
    rig.Add({.name = "Nose",
             .primitive = P::Sphere,
             .bone = "Head",
             .position = {0, 0.14f, 0.18f},
             .scale = {0.055f, 0.065f, 0.06f},
             .color = skin});
    // Both ears ride on the one head bone, so mirroring alone separates them: x -0.18 becomes 0.18
    // on the right.
    rig.Pair({.name = "Ear",
              .primitive = P::Sphere,
              .position = {-0.18f, 0.14f, 0},
              .scale = {0.06f, 0.08f, 0.05f},
              .color = skin},
             "Head", "Head");
    // The tips are a thousandth of a unit wide, too small to notice, until Body.EarElf grows them.
    // They have to be in the mesh from the start because a blend shape can just change parts that
    // exist.
    rig.Pair({.name = "EarTip",
              .primitive = P::Sphere,
              .position = {-0.185f, 0.19f, -0.01f},
              .scale = {0.001f, 0.001f, 0.001f},
              .color = skin},
             "Head", "Head");
    rig.Pair({.name = "Stud",
              .primitive = P::Sphere,
              .position = {-0.19f, 0.1f, 0.01f},
              .scale = {0.025f, 0.025f, 0.025f},
              .color = "_Acc_Color_1"},
             "Head", "Head");
    rig.Pair({.name = "Shoulder",
              .primitive = P::Sphere,
              .position = {0, -0.01f, 0},
              .scale = {0.12f, 0.12f, 0.12f},
              .color = skin},
             modularbones::kLeftShoulder, modularbones::kRightShoulder);
    rig.Pair({.name = "UpperArm",
              .primitive = P::Capsule,
              .position = {0, -0.14f, 0},
              .scale = {0.1f, 0.15f, 0.1f},
              .color = skin},
             "LeftUpperArm", "RightUpperArm");
    rig.Pair({.name = "Forearm",
              .primitive = P::Capsule,
              .position = {0, -0.13f, 0},
              .scale = {0.085f, 0.14f, 0.085f},
              .color = skin},
             "LeftLowerArm", "RightLowerArm");
    rig.Pair({.name = "Hand",
              .primitive = P::Sphere,
              .position = {0, -0.05f, 0},
              .scale = {0.1f, 0.11f, 0.1f},
              .color = skin},
             "LeftHand", "RightHand");
    // The bracelets are added one by one because each has its own colour property, while Pair
    // gives both sides the same one.
    rig.Add({.name = "BraceletLeft",
             .primitive = P::Cylinder,
             .bone = "LeftLowerArm",
             .position = {0, -0.235f, 0},
             .scale = {0.095f, 0.018f, 0.095f},
             .color = "_Acc_Color_2"});
    rig.Add({.name = "BraceletRight",
             .primitive = P::Cylinder,
             .bone = "RightLowerArm",
             .position = {0, -0.235f, 0},
             .scale = {0.095f, 0.018f, 0.095f},
             .color = "_Acc_Color_3"});
    rig.Pair({.name = "Thigh",
              .primitive = P::Capsule,
              .position = {0, -0.21f, 0},
              .scale = {0.155f, 0.23f, 0.155f},
              .color = skin},
             "LeftUpperLeg", "RightUpperLeg");
    rig.Pair({.name = "Shin",
              .primitive = P::Capsule,
              .position = {0, -0.21f, 0},
              .scale = {0.12f, 0.22f, 0.12f},
              .color = skin},
             "LeftLowerLeg", "RightLowerLeg");
    rig.Pair({.name = "Foot",
              .primitive = P::Sphere,
              .position = {0, -0.03f, 0.05f},
              .scale = {0.1f, 0.07f, 0.21f},
              .color = skin},
             "LeftFoot", "RightFoot");
    // The slot must match the place of the eye material in the renderer's list in
    // BuildModularBody. Mirroring is off because both eyeballs look ahead in the same frame, so
    // one offset serves both.
    auto eye = [&rig](const char* name, Vector3 position, Vector3 scale, const char* color) {
        rig.Pair({.name = name,
                  .primitive = P::Sphere,
                  .position = position,
                  .scale = scale,
                  .color = color,
                  .materialSlot = OutfitSystem::kEyeMaterialSlot},
                 modularbones::kEyeLeft, modularbones::kEyeRight, false);
    };
    // Each layer is smaller but reaches further forward, so it shows in front of the last. Reading
    // scale as diameter, the front surfaces lie at z 0.0425, 0.045, 0.048 and 0.0505. Moving or
    // thinning one layer can bury it in the layer behind.
    eye("Sclera", {}, {0.085f, 0.095f, 0.085f}, "_ScleraColor");
    eye("OuterIris", {0, 0, 0.03f}, {0.055f, 0.06f, 0.03f}, "_OuterColor");
    eye("InnerIris", {0, 0, 0.038f}, {0.036f, 0.04f, 0.02f}, "_InnerColor");
    eye("Pupil", {0, 0, 0.043f}, {0.022f, 0.025f, 0.015f}, "_PupilColor");
}

// [SECTION] the body's blend shapes

BlendShapeDelta Grow(int part, Vector3 scale, Vector3 position = {}, Vector3 euler = {}) {
    // The arguments come as scale, then position, because most shapes need just a scale; the delta
    // itself stores position first, so the two are swapped here.
    return {part, position, scale, euler};
}

// Shapes 3 to 35: sculpting sliders, three a body region, for authors of new looks.
void AddSculpts(SkinnedMesh& mesh) {
    // A region groups the parts that one slider changes together, so the left and right limbs stay
    // alike.
    struct Region {
        const char* name;
        std::vector<int> parts;
    };
    const std::array<Region, 11> regions{{
        {"Torso", {Torso}},
        {"Ears", {EarLeft, EarRight}},
        {"Hips", {Pelvis}},
        {"Neck", {Neck}},
        {"Skull", {Head}},
        {"UpperArms", {UpperArmLeft, UpperArmRight}},
        {"Forearms", {ForearmLeft, ForearmRight}},
        {"Hands", {HandLeft, HandRight}},
        {"Thighs", {ThighLeft, ThighRight}},
        {"Shins", {ShinLeft, ShinRight}},
        {"Feet", {FootLeft, FootRight}},
    }};
    // The values are added to a part's scale, with y as its length. Torso at (0.35, 0.2, 0.23)
    // becomes (0.41, 0.2, 0.27) with Wide at full weight and (0.31, 0.2, 0.2) with Slim.
    const std::array<std::pair<const char*, Vector3>, 3> variants{
        {{"Wide", {0.06f, 0, 0.04f}}, {"Long", {0, 0.06f, 0}}, {"Slim", {-0.04f, 0, -0.03f}}}};
    // Eleven regions by three variants give 33 shapes, with the variants of one region side by
    // side. The index is 3 + 3 * region + variant, so Body.HipsLong is 3 + 6 + 1 = 10. Adding or
    // moving a region shifts the shapes behind it.
    for (const Region& region : regions) {
        for (const auto& [variant, scale] : variants) {
            std::vector<BlendShapeDelta> deltas;
            for (int part : region.parts)
                deltas.push_back(Grow(part, scale));
            mesh.AddBlendShape(std::string("Body.") + region.name + variant, deltas);
        }
    }
}

// The position moves the whole eye, while the scale goes to the whites alone, so the irises and
// pupils keep their size.
std::vector<BlendShapeDelta> EyeParts(Vector3 position, Vector3 scale = {}) {
    std::vector<BlendShapeDelta> deltas;
    for (int part = ScleraLeft; part <= PupilRight; ++part)
        deltas.push_back({part, position, part <= ScleraRight ? scale : Vector3(), {}});
    return deltas;
}

// Index order is the OutfitSystem's table; shapes without deltas are followed by the face.
void AddBodyShapes(SkinnedMesh& mesh) {
    // At full weight the pelvis widens from 0.33 to 0.39 while the torso narrows from 0.35 to 0.30
    // and the shoulder caps shrink.
    mesh.AddBlendShape(
        "Body.Gender",
        {Grow(Pelvis, {0.06f, 0, 0.02f}), Grow(Torso, {-0.05f, -0.01f, -0.01f}),
         Grow(ShoulderLeft, {-0.02f, -0.02f, -0.02f}),
         Grow(ShoulderRight, {-0.02f, -0.02f, -0.02f}), Grow(ThighLeft, {0.015f, 0, 0.015f}),
         Grow(ThighRight, {0.015f, 0, 0.015f})});
    // The head narrows from 0.36 to 0.32 and grows from 0.37 to 0.41 in height. The 0.01 lift
    // sends more of that growth upwards than down into the neck.
    mesh.AddBlendShape("Body.FaceShape", {Grow(Head, {-0.04f, 0.04f, -0.01f}, {0, 0.01f, 0})});
    // An empty shape still takes an index. Leaving it out would move the sculpts off 3 to 35 and
    // shift the later shapes too.
    mesh.AddBlendShape("Body.LashLength", {});
    AddSculpts(mesh);
    // The sculpts end at 35, so this is shape 36 and Body.EarElf, the last one, is 46.
    mesh.AddBlendShape("Body.BrowSize", {});
    mesh.AddBlendShape("Body.NoseBridge",
                       {Grow(Nose, {0, 0.02f, 0.01f}, {0, 0.01f, 0.01f}, {-20, 0, 0})});
    mesh.AddBlendShape("Body.NoseWidth", {Grow(Nose, {0.05f, 0, 0.01f})});
    mesh.AddBlendShape("Body.NoseDown", {Grow(Nose, {0, 0.03f, 0}, {0, -0.02f, 0})});
    mesh.AddBlendShape("Body.NoseUp", {Grow(Nose, {0, -0.01f, 0}, {0, 0.015f, 0}, {15, 0, 0})});
    mesh.AddBlendShape("Body.MouthWide", {});
    mesh.AddBlendShape("Body.MouthThin", {});
    mesh.AddBlendShape("Body.EyeDown", EyeParts({0, -0.012f, 0}));
    mesh.AddBlendShape("Body.EyeUp", EyeParts({0, 0.012f, 0}));
    // The whites flatten from 0.095 to 0.06 in height and widen slightly.
    mesh.AddBlendShape("Body.EyeSquare", EyeParts({}, {0.01f, -0.035f, 0}));
    // Deltas are not mirrored the way Pair mirrors parts, so the two sides get opposite z angles
    // by hand. The width goes from 0.001 to 0.046.
    mesh.AddBlendShape("Body.EarElf",
                       {Grow(EarTipLeft, {0.045f, 0.11f, 0.035f}, {0, 0.03f, 0}, {0, 0, 25}),
                        Grow(EarTipRight, {0.045f, 0.11f, 0.035f}, {0, 0.03f, 0}, {0, 0, -25})});
}

// The property names must match the colour names given to the parts in AddBodyParts, since that
// name is the link between a part and its colour.
Material* SkinMaterial(const BaseLook& look) {
    Material* skin = Material::Create("Visitor_Skin_Body", look.skin);
    skin->SetColor("_SkinTone", look.skin);
    skin->SetColor("_SkinUnderTone", look.skin * 0.85f);
    skin->SetColor("_BrowColor", Color::FromRGBA8(50, 34, 24));
    skin->SetColor("_LashesColor", Color::FromRGBA8(24, 18, 16));
    skin->SetColor("_FuzzColor", Color::FromRGBA8(50, 34, 24));
    skin->SetColor("_UnderwearBottomColor_Opacity", Color::FromRGBA8(240, 240, 235));
    skin->SetColor("_UnderwearTopColor_Opacity", Color::FromRGBA8(240, 240, 235));
    // The stud and bracelets start in the skin tone, so they blend into the body until something
    // sets another colour.
    for (const char* accessory : {"_Acc_Color_1", "_Acc_Color_2", "_Acc_Color_3"})
        skin->SetColor(accessory, look.skin);
    skin->SetColor("_Mouth", Color::FromRGBA8(120, 30, 40));
    skin->SetColor("_Blush", Color::FromRGBA8(240, 90, 100));
    return skin;
}

// The inner ring is the iris colour darkened to 70 percent, so one look colour gives both rings.
Material* EyeMaterial(const BaseLook& look) {
    Material* eyes = Material::Create("Visitor_Eyes", Color::white());
    eyes->SetColor("_InnerColor", look.iris * 0.7f);
    eyes->SetColor("_OuterColor", look.iris);
    eyes->SetColor("_PupilColor", Color::FromRGBA8(12, 12, 16));
    eyes->SetColor("_ScleraColor", Color::FromRGBA8(250, 250, 250));
    return eyes;
}

}  // namespace

// The static reference is tested on each call, and the mesh is built again when it is empty.
// Callers share the result, so changing the mesh changes it for the other bodies too.
SkinnedMesh* ModularBodyMesh() {
    static Ref<SkinnedMesh> shared;
    if (shared) return shared.get();
    SkinnedMesh* mesh = SkinnedMesh::Create("ModularBody");
    // The full bone list goes in first, which fixes the bone indices before a part asks for one.
    // Parts must come before shapes, whose deltas refer to them by number.
    RigParts rig(*mesh, modularbones::All());
    AddBodyParts(rig);
    AddBodyShapes(*mesh);
    mesh->bounds = RigParts::kBodyBounds;
    shared = mesh;
    return mesh;
}

// The extra bones come before the renderer because the mesh is bound to them by name, and the
// eyeballs found on the way are handed back in the result.
ModularBody BuildModularBody(GameObject& character, const BaseLook& look) {
    Transform& root = character.transform();
    AddRootBone(root);
    AddShoulders(root);
    ModularBody built;
    built.eyes = AddEyes(root);

    GameObject* bodyObject = GameObject::Create("Body", &root);
    auto* body = bodyObject->AddComponent<SkinnedMeshRenderer>();
    body->sharedMesh = ModularBodyMesh();
    // The list has to follow the mesh's bone order, as the parts store indices into it. It is made
    // here, after the root, shoulders and eyes were added, so that their names can be found.
    body->bones = RigParts::BonesOf(*body->sharedMesh, root);
    // The mesh bounds are given in the character root's space, so the root is the reference here,
    // not the scaled bone of that name.
    body->rootBone = &root;
    // The order is the slot number: skin is slot 0, the default of a RigPart, and the eyes come
    // second.
    body->setSharedMaterials({SkinMaterial(look), EyeMaterial(look)});
    body->paintable = true;
    built.body = body;

    auto* system = character.AddComponent<OutfitSystem>();
    // Just the left socket is passed on; it is in the sockets' turned frame, not the head's.
    system->EyeSocketPosition = kLeftSocket;
    built.outfitSystem = system;
    return built;
}
