#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitSystem.h"
#include "tests/support/EngineTest.h"

// How MakePiece makes a piece.
struct PieceOptions {
    std::string attachPoint;                      // empty: a skinned piece
    std::vector<std::string> boneNames{"Chest"};  // its own bones (skinned pieces)
    int shapes = 2;
    std::string material = "Piece_Outfit_Cloth";
    bool naked = false;
};

// A small modular character: the named bones, a body mesh with the system's 47 shapes (shape
// 0 "Body.Gender", the others "Body.S<k>"), a skin and an eye material, and an OutfitSystem;
// and pieces made to order, each an inactive template until Wear() copies it on.
class OutfitTest : public engine::testing::EngineTest {
public:
    static inline const std::vector<std::string> kBones{
        "Root", "Chest", "Head", "LeftShoulder", "RightShoulder", "SocketLeft", "SocketRight"};

    OutfitSystem* MakeCharacter() {
        engine::GameObject* root = Make("Character");
        root->SetActive(false);
        engine::Transform* parent = &root->transform();
        for (const std::string& name : kBones) {
            engine::GameObject* bone = Make(name, name == "Root" ? parent : bones.front().get());
            bones.emplace_back(&bone->transform());
        }
        auto* mesh = engine::SkinnedMesh::Create("BodyMesh");
        mesh->boneNames = kBones;
        mesh->AddPart({"Torso", engine::PrimitiveType::Capsule, 1});
        for (int k = 0; k < OutfitSystem::kBodyShapeCount; ++k)
            mesh->AddBlendShape(k == 0 ? "Body.Gender" : "Body.S" + std::to_string(k), {});
        body = Make("Body", parent)->AddComponent<engine::SkinnedMeshRenderer>();
        body->sharedMesh = mesh;
        body->bones = bones;
        body->rootBone = parent;
        body->setSharedMaterials(
            {engine::Material::Create("Test_Skin_Body"), engine::Material::Create("Test_Eyes")});
        system = root->AddComponent<OutfitSystem>();
        root->SetActive(true);
        return system.get();
    }

    engine::Transform* Bone(const std::string& name) {
        for (const engine::Ref<engine::Transform>& bone : bones) {
            if (bone->gameObject().name == name) return bone.get();
        }
        return nullptr;
    }

    // An inactive piece template: a root with an Outfit and a first child "Visual" with the
    // mesh; skinned pieces carry their own bones under "Bones".
    Outfit* MakePiece(const std::string& name, OutfitType type, PieceOptions options = {}) {
        engine::GameObject* root = Make(name);
        root->SetActive(false);
        engine::GameObject* visual = Make("Visual", &root->transform());
        auto* mesh = engine::SkinnedMesh::Create(name + "Mesh");
        mesh->boneNames = options.boneNames;
        mesh->AddPart({"Part", engine::PrimitiveType::Sphere, 0});
        for (int k = 0; k < options.shapes; ++k)
            mesh->AddBlendShape("Piece.S" + std::to_string(k), {});
        auto* renderer = visual->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
        renderer->setSharedMaterial(engine::Material::Create(options.material));
        if (options.attachPoint.empty()) {
            engine::GameObject* holder = Make("Bones", &root->transform());
            for (const std::string& bone : options.boneNames)
                renderer->bones.emplace_back(&Make(bone, &holder->transform())->transform());
        }
        auto* outfit = root->AddComponent<Outfit>();
        outfit->Type = type;
        outfit->AttachPoint = options.attachPoint;
        outfit->IsNaked = options.naked;
        return outfit;
    }

    // A copy of the template on the character, active.
    Outfit* Wear(const Outfit& piece) {
        engine::GameObject* copy = engine::Instantiate(piece.gameObject(), &system->transform());
        copy->SetActive(true);
        return copy->GetComponent<Outfit>();
    }

    static engine::SkinnedMeshRenderer* MeshOf(const Outfit& piece) {
        return piece.gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    }

    std::vector<engine::Ref<engine::Transform>> bones;
    engine::Ref<engine::SkinnedMeshRenderer> body;
    engine::Ref<OutfitSystem> system;
};
