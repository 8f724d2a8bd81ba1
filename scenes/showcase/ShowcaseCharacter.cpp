/*
 * Builds a humanoid in four steps: a tree of bones from a table, a mesh of primitives that each
 * hang on one bone, blend shapes that move and scale some of those parts, and a material holding
 * the colours the parts name. Everything is tied together by index or by string: a bone's place in
 * the table is its index in the mesh and the renderer, and the number a part gets when added is
 * what the blend shapes refer to. The bones must therefore exist before the parts, and the parts
 * before the shapes.
 */
#include "scenes/showcase/ShowcaseCharacter.h"

#include <map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace showcase {

using namespace engine;

namespace {

// One joint of the skeleton. The position is an offset from the parent bone, not from the
// character's root.
struct BoneSpec {
    const char* name;
    const char* parent;  // null: the character's root
    Vector3 position;
};

// A parent must stand above its children, because BuildCharacter looks it up among the bones
// already made and at() throws if it is not there. The order also fixes the bone indices. Offsets
// add up along the chain: the head joint sits at 0.95 + 0.15 + 0.25 + 0.22 + 0.1 = 1.67 above the
// root, a foot at 0.95 - 0.05 - 0.42 - 0.42 = 0.06.
const std::vector<BoneSpec> kBones{
    {"Hips", nullptr, {0, 0.95f, 0}},
    {"Spine", "Hips", {0, 0.15f, 0}},
    {"Chest", "Spine", {0, 0.25f, 0}},
    {"Neck", "Chest", {0, 0.22f, 0}},
    {"Head", "Neck", {0, 0.1f, 0}},
    {"UpperArm.L", "Chest", {-0.23f, 0.14f, 0}},
    {"LowerArm.L", "UpperArm.L", {0, -0.3f, 0}},
    {"Hand.L", "LowerArm.L", {0, -0.27f, 0}},
    {"UpperArm.R", "Chest", {0.23f, 0.14f, 0}},
    {"LowerArm.R", "UpperArm.R", {0, -0.3f, 0}},
    {"Hand.R", "LowerArm.R", {0, -0.27f, 0}},
    {"UpperLeg.L", "Hips", {-0.11f, -0.05f, 0}},
    {"LowerLeg.L", "UpperLeg.L", {0, -0.42f, 0}},
    {"Foot.L", "LowerLeg.L", {0, -0.42f, 0}},
    {"UpperLeg.R", "Hips", {0.11f, -0.05f, 0}},
    {"LowerLeg.R", "UpperLeg.R", {0, -0.42f, 0}},
    {"Foot.R", "LowerLeg.R", {0, -0.42f, 0}},
};

// Adds parts to a mesh by bone name. It keeps references only, so the mesh and the index map must
// outlive it.
class PartList {
public:
    PartList(SkinnedMesh& mesh, const std::map<std::string, int>& bones)
        : mesh_(mesh), bones_(bones) {}

    // Position and rotation are relative to the bone, and `color` is the name of a material
    // property, not a colour. An unknown bone name throws from at(). The returned part index is
    // what a blend shape needs to address the part.
    int Add(const char* name, PrimitiveType type, const char* bone, Vector3 position, Vector3 scale,
            const char* color, Vector3 euler = {}) {
        SkinnedPart part;
        part.name = name;
        part.primitive = type;
        part.bone = bones_.at(bone);
        part.position = position;
        part.rotation = Quaternion::Euler(euler);
        part.scale = scale;
        part.colorProperty = color;
        return mesh_.AddPart(part);
    }
    // A left and a right copy, mirrored in x.
    std::pair<int, int> Pair(const char* name, PrimitiveType type, const char* bone,
                             Vector3 position, Vector3 scale, const char* color,
                             Vector3 euler = {}) {
        std::string left = std::string(bone) + ".L", right = std::string(bone) + ".R";
        std::string partLeft = std::string(name) + ".L", partRight = std::string(name) + ".R";
        // A bone without sides, such as "Head", has no "Head.L", so both copies hang on it and
        // only the mirrored x keeps them apart. "UpperArm" is found as "UpperArm.L" and each copy
        // goes to its own arm.
        if (!bones_.contains(left)) left = right = bone;
        // Mirroring in x keeps a turn about x and reverses turns about y and z. The brow at x 0.1
        // with a roll of 6 becomes x -0.1 with a roll of -6.
        int a = Add(partLeft.c_str(), type, left.c_str(), {-position.x, position.y, position.z},
                    scale, color, {euler.x, -euler.y, -euler.z});
        int b = Add(partRight.c_str(), type, right.c_str(), position, scale, color, euler);
        return {a, b};
    }

private:
    SkinnedMesh& mesh_;
    const std::map<std::string, int>& bones_;
};

}  // namespace

// Each call makes its own mesh and material, so characters can differ in colour.
SkinnedMeshRenderer* BuildCharacter(Transform& root, const CharacterColors& colors) {
    std::map<std::string, Transform*> made;
    std::map<std::string, int> index;
    std::vector<Ref<Transform>> bones;
    for (const BoneSpec& spec : kBones) {
        Transform* parent = spec.parent ? made.at(spec.parent) : &root;
        GameObject* bone = GameObject::Create(spec.name, parent);
        bone->transform().setLocalPosition(spec.position);
        made[spec.name] = &bone->transform();
        // Taken before the bone is appended, so the index is the bone's own slot in `bones`.
        index[spec.name] = static_cast<int>(bones.size());
        bones.emplace_back(&bone->transform());
    }

    SkinnedMesh* mesh = SkinnedMesh::Create("Humanoid");
    // Same table and same order as `bones`, so name i and transform i are the same bone.
    for (const BoneSpec& spec : kBones)
        mesh->boneNames.push_back(spec.name);
    PartList parts(*mesh, index);
    using P = PrimitiveType;
    parts.Add("Pelvis", P::Capsule, "Hips", {0, 0, 0}, {0.36f, 0.13f, 0.24f}, "_Pants");
    parts.Add("Belly", P::Capsule, "Spine", {0, 0.1f, 0}, {0.38f, 0.2f, 0.26f}, "_Shirt");
    int chest =
        parts.Add("Bust", P::Sphere, "Chest", {0, 0.0f, 0.06f}, {0.36f, 0.22f, 0.2f}, "_Shirt");
    // The capsule lies on its side after the 90 degree roll, so its y scale of 0.3 becomes the
    // width across the shoulders.
    parts.Add("Shoulders", P::Capsule, "Chest", {0, 0.11f, 0}, {0.22f, 0.3f, 0.2f}, "_Shirt",
              {0, 0, 90});
    parts.Add("Neck", P::Cylinder, "Neck", {0, 0.02f, 0}, {0.11f, 0.07f, 0.11f}, "_SkinTone");
    parts.Add("Head", P::Sphere, "Head", {0, 0.2f, 0}, {0.46f, 0.46f, 0.42f}, "_SkinTone");
    parts.Add("Hair", P::Sphere, "Head", {0, 0.29f, -0.05f}, {0.5f, 0.36f, 0.44f}, "_Hair");
    parts.Add("Fringe", P::Capsule, "Head", {0, 0.38f, 0.12f}, {0.12f, 0.17f, 0.1f}, "_Hair",
              {0, 0, 90});
    parts.Pair("Ear", P::Sphere, "Head", {0.23f, 0.2f, 0}, {0.07f, 0.1f, 0.06f}, "_SkinTone");
    auto [eyeL, eyeR] = parts.Pair("Eye", P::Sphere, "Head", {0.1f, 0.23f, 0.175f},
                                   {0.14f, 0.17f, 0.08f}, "_ScleraColor");
    auto [pupilL, pupilR] = parts.Pair("Pupil", P::Sphere, "Head", {0.1f, 0.22f, 0.21f},
                                       {0.075f, 0.09f, 0.03f}, "_PupilColor");
    auto [browL, browR] = parts.Pair("Brow", P::Cube, "Head", {0.1f, 0.345f, 0.185f},
                                     {0.12f, 0.028f, 0.03f}, "_BrowColor", {0, 0, 6});
    parts.Add("Nose", P::Sphere, "Head", {0, 0.15f, 0.215f}, {0.06f, 0.06f, 0.05f}, "_SkinTone");
    int mouth = parts.Add("Mouth", P::Sphere, "Head", {0, 0.075f, 0.19f}, {0.13f, 0.03f, 0.05f},
                          "_MouthColor");
    // The cheeks have no size at rest and so can't be seen; the blush shape gives them one.
    auto [cheekL, cheekR] = parts.Pair("Cheek", P::Sphere, "Head", {0.14f, 0.12f, 0.15f},
                                       {0.0f, 0.0f, 0.0f}, "_BlushColor");
    parts.Pair("Sleeve", P::Capsule, "UpperArm", {0, -0.13f, 0}, {0.13f, 0.15f, 0.13f}, "_Shirt");
    parts.Pair("Forearm", P::Capsule, "LowerArm", {0, -0.12f, 0}, {0.1f, 0.13f, 0.1f}, "_SkinTone");
    parts.Pair("Hand", P::Sphere, "Hand", {0, -0.05f, 0}, {0.12f, 0.13f, 0.08f}, "_SkinTone");
    parts.Pair("Thigh", P::Capsule, "UpperLeg", {0, -0.21f, 0}, {0.16f, 0.21f, 0.16f}, "_Pants");
    parts.Pair("Shin", P::Capsule, "LowerLeg", {0, -0.21f, 0}, {0.13f, 0.21f, 0.13f}, "_Pants");
    parts.Pair("Shoe", P::Sphere, "Foot", {0, -0.02f, 0.05f}, {0.14f, 0.09f, 0.25f}, "_Shoes");

    // Each delta holds a part index, then changes of position, scale and rotation. Shapes sit at
    // their CharacterShape index.
    std::vector<std::vector<BlendShapeDelta>> shapes(kShapeCount);
    shapes[kMouthOpen] = {{mouth, {0, -0.015f, 0}, {-0.03f, 0.09f, 0.0f}, {}}};
    // Closing flattens the eye from 0.17 to 0.17 - 0.16 = 0.01 in height and the pupil from 0.09
    // to 0, so the pupil vanishes behind the lid line.
    shapes[kEyeCloseLeft] = {{eyeL, {0, -0.015f, 0}, {0, -0.16f, 0}, {}},
                             {pupilL, {0, -0.01f, 0}, {0, -0.09f, 0}, {}}};
    shapes[kEyeCloseRight] = {{eyeR, {0, -0.015f, 0}, {0, -0.16f, 0}, {}},
                              {pupilR, {0, -0.01f, 0}, {0, -0.09f, 0}, {}}};
    shapes[kBrowsUp] = {{browL, {0, 0.04f, 0}, {}, {}}, {browR, {0, 0.04f, 0}, {}, {}}};
    // Both brows move towards the middle of the face, so the x shifts and the rolls have opposite
    // signs.
    shapes[kBrowsAngry] = {{browL, {0.01f, -0.02f, 0}, {}, {0, 0, 24}},
                           {browR, {-0.01f, -0.02f, 0}, {}, {0, 0, -24}}};
    shapes[kSmile] = {{mouth, {0, 0.005f, 0}, {0.06f, 0.0f, 0.0f}, {}}};
    shapes[kChest] = {{chest, {0, 0.01f, 0.04f}, {0.04f, 0.06f, 0.1f}, {}}};
    shapes[kBlush] = {{cheekL, {}, {0.08f, 0.05f, 0.03f}, {}},
                      {cheekR, {}, {0.08f, 0.05f, 0.03f}, {}}};
    // Must stay in the order of CharacterShape: the shapes are added by this index, and
    // ShowcaseMotion sets weights by the enum value.
    const char* names[kShapeCount] = {"Face.MouthOpen", "Face.EyeClose.L", "Face.EyeClose.R",
                                      "Face.BrowsUp",   "Face.BrowsAngry", "Face.Smile",
                                      "Body.Chest",     "Face.Blush"};
    for (int i = 0; i < kShapeCount; ++i)
        mesh->AddBlendShape(names[i], shapes[i]);
    // Measured from the character's root: 1.05 plus or minus 1.1 covers heights from -0.05 to
    // 2.15.
    mesh->bounds = Bounds({0, 1.05f, 0}, {1.0f, 2.2f, 0.7f});

    Material* body = Material::Create("Body_Skin");
    // These names must match the colour strings given to the parts above. Only four come from the
    // caller; the rest are the same for every character.
    body->SetColor("_SkinTone", colors.skin);
    body->SetColor("_Shirt", colors.shirt);
    body->SetColor("_Pants", colors.pants);
    body->SetColor("_Hair", colors.hair);
    body->SetColor("_Shoes", Color::FromRGBA8(40, 32, 36));
    body->SetColor("_BrowColor", Color::FromRGBA8(60, 36, 26));
    body->SetColor("_ScleraColor", Color::FromRGBA8(252, 252, 248));
    body->SetColor("_PupilColor", Color::FromRGBA8(30, 26, 40));
    body->SetColor("_MouthColor", Color::FromRGBA8(120, 30, 42));
    body->SetColor("_BlushColor", Color::FromRGBA8(250, 120, 130));

    GameObject* skin = GameObject::Create("Body", &root);
    auto* renderer = skin->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->bones = bones;
    renderer->rootBone = made.at("Hips");
    // The same box as the mesh bounds, but measured from the Hips bone: 0.95 + 0.1 = 1.05.
    renderer->setLocalBounds(Bounds({0, 0.1f, 0}, {1.0f, 2.2f, 0.7f}));
    renderer->setSharedMaterial(body);
    return renderer;
}

}  // namespace showcase
