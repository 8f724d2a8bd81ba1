#include "scenes/game/ImmersiveAdBoard.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "sdk/nativeads/NativeAdBoard.h"
#include "services/ads/NativeAdExitHandler.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr Vector3 kBoardPosition{-6.1f, 3.9f, 6.85f};
// The board's ad face, just in front of the poster.
constexpr Vector3 kFaceOffset{0.0f, 0.0f, -0.04f};
// The doorkeeper cannot leave the counter, so "near the board" is the end of his walk closest
// to it: the shop corner.
constexpr Vector3 kApproachCentre{-3.1f, 1.1f, -3.8f};
constexpr Vector3 kApproachSize{2.8f, 2.2f, 2.6f};

// Trigger pairs are reported only when neither side is static. On a layer of their own that meets
// only itself, the two volumes cost the physics nothing against the scene's other colliders.
void MakeOverlapBody(GameObject& object) {
    object.setLayer(Layers::Presence);
    auto* body = object.AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
}

void KeepPresenceToItself() {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        if (layer != Layers::Presence) Physics::IgnoreLayerCollision(Layers::Presence, layer);
}

void BuildPoster(Transform& board) {
    Shape(PrimitiveType::Cube, "Poster", {0, 0, 0.02f}, {2.4f, 1.4f, 0.06f},
          Material::Create("Poster", palette::crimson), &board);
    Shape(PrimitiveType::Cube, "Poster Frame", {0, 0, 0.05f}, {2.56f, 1.56f, 0.04f},
          Materials::Gold(), &board);
    WorldText("Poster Title", "JACKPOT", {0, 0.22f, -0.02f}, 0.38f, palette::gold, &board);
    WorldText("Poster Line", "NIGHT", {0, -0.28f, -0.02f}, 0.3f, palette::cream, &board);
}

void BuildAdFace(Transform& board) {
    GameObject* face = GameObject::Create("Ad Face", &board);
    face->transform().setLocalPosition(kFaceOffset);
    MakeOverlapBody(*face);
    auto* volume = face->AddComponent<BoxCollider>();
    volume->setIsTrigger(true);
    volume->setCenter(kApproachCentre - (kBoardPosition + kFaceOffset));
    volume->setSize(kApproachSize);
    face->AddComponent<sdk::nativeads::NativeAdBoard>();  // its ad unit comes from config/
    face->AddComponent<NativeAdExitHandler>();
}

}  // namespace

GameObject* BuildImmersiveAdBoard() {
    KeepPresenceToItself();
    Transform& board = GameObject::Create("Immersive Board")->transform();
    board.setPosition(kBoardPosition);
    BuildPoster(board);
    BuildAdFace(board);
    return &board.gameObject();
}

void AddPlayerPresence(GameObject& player) {
    GameObject* presence = GameObject::Create("Presence", &player.transform());
    presence->tag = "Player";
    MakeOverlapBody(*presence);
    auto* shape = presence->AddComponent<CapsuleCollider>();
    shape->setIsTrigger(true);
    shape->setRadius(0.3f);
    shape->setHeight(1.8f);
    shape->setCenter({0, 0.9f, 0});
}
