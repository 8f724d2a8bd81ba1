/*
 * Checks material properties, the split between shared and per-renderer materials, and the release
 * of materials made at run time. Asking a renderer for its material makes a private copy on first
 * use and puts it in place of the shared one, so colouring one object leaves the others alone.
 * Materials stay alive through references; one that nothing refers to is released as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class MaterialTest : public testing::EngineTest {};

TEST_F(MaterialTest, PropertiesReadBackAndMissingOnesReadEmpty) {
    Material material("Eye");
    material.SetColor("_PupilColor", Color::red());
    material.SetFloat("_PupilSize", 0.4f);
    material.SetVector("_InnerIrisColorOffset", {0.1f, 0.2f, 0, 0});
    EXPECT_EQ(material.GetColor("_PupilColor"), Color::red());
    EXPECT_FLOAT_EQ(material.GetFloat("_PupilSize"), 0.4f);
    EXPECT_EQ(material.GetVector("_InnerIrisColorOffset"), (Vector4{0.1f, 0.2f, 0, 0}));
    EXPECT_TRUE(material.HasProperty("_PupilSize"));
    EXPECT_FALSE(material.HasProperty("_IrisSize"));
    EXPECT_EQ(material.GetColor("_IrisColor"), Color::clear());
    EXPECT_EQ(material.GetFloat("_IrisSize"), 0.0f);
    EXPECT_EQ(material.GetTexture("_Accessory"), nullptr);
    // An unset main colour reads as white, whereas other missing colours read as clear.
    EXPECT_EQ(material.color(), Color::white());
}

TEST_F(MaterialTest, MaterialIsAnInstanceMadeOnFirstUseAndSharedMaterialStaysUntouched) {
    Material* shared = Material::Create("Shirt_Outfit", Color::blue());
    auto* a = Make("A")->AddComponent<MeshRenderer>(PrimitiveType::Cube, shared);
    auto* b = Make("B")->AddComponent<MeshRenderer>(PrimitiveType::Cube, shared);

    // This call makes the copy and swaps it into the renderer. Writing through sharedMaterial()
    // before it would have changed both objects.
    Material* own = a->material();
    own->setColor(Color::red());

    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "the instance is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now draws its instance";
    EXPECT_EQ(shared->color(), Color::blue());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(own->name, "Shirt_Outfit (Instance)");
}

TEST_F(MaterialTest, AssignedMaterialsAreTheRenderersOwnAndSharedOnesAreInstancedOnRead) {
    Material* first = Material::Create("First");
    Material* second = Material::Create("Second");
    auto* renderer = Make("R")->AddComponent<MeshRenderer>(PrimitiveType::Cube);

    // Materials set this way already count as the renderer's own, so reading them back gives the
    // same pointers and no copies.
    renderer->setMaterials({first, second});
    EXPECT_EQ(renderer->materials(), (std::vector<Material*>{first, second}));

    // The same two materials set as shared are copied when materials() is read, one copy for each
    // slot.
    renderer->setSharedMaterials({first, second});
    std::vector<Material*> instances = renderer->materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0], first);
    EXPECT_NE(instances[1], second);
    // Only slots 0 and 1 exist, so index 5 falls back to slot 1.
    EXPECT_EQ(renderer->MaterialForDrawing(5), instances[1]) << "slots past the end use the last";
}

TEST_F(MaterialTest, AnInstantiatedCopySharesTheOriginalsInstanceUntilItWritesItsOwn) {
    auto* original =
        Make("Original")
            ->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Material::Create("Skin"));
    Material* originalOwn = original->material();
    auto* copy = Instantiate(*original);

    EXPECT_EQ(copy->sharedMaterial(), originalOwn);
    // For the copied renderer the original's instance counts as shared. Calling material() is what
    // separates them, before the colour is written.
    Material* copyOwn = copy->material();
    EXPECT_NE(copyOwn, originalOwn);
    copyOwn->setColor(Color::green());
    EXPECT_EQ(originalOwn->color(), Color::white());
}

TEST_F(MaterialTest, RunTimeAssetsNothingRefersToAreReleasedAfterTheirFrame) {
    Ref<Material> kept = Material::Create("Kept");
    Ref<Material> dropped = Material::Create("Dropped");
    Step();
    // Surviving a Step shows that a Ref is enough to hold a material, with no renderer using it.
    ASSERT_TRUE(dropped);
    dropped.Reset();
    // A handle doesn't keep its object alive, and it can be resolved after the release, when a raw
    // pointer would dangle.
    ObjectHandle handle = Material::Create("Temporary")->handle();
    Step(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    // Of the three materials, "Dropped" lost its Ref and "Temporary" never had one, so one is
    // left.
    EXPECT_EQ(RenderSystem::Current().ownedAssetCount(), 1);
}

}  // namespace
}  // namespace engine
