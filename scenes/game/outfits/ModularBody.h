#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

class OutfitSystem;

// The bones a modular character has beyond the humanoid ones: the scaled root above the hips,
// the shoulder caps, the eye sockets (in a frame whose z runs across the face) and the eyeballs.
namespace modularbones {
inline constexpr const char* kRoot = "Root";
inline constexpr const char* kLeftShoulder = "LeftShoulder";
inline constexpr const char* kRightShoulder = "RightShoulder";
inline constexpr const char* kSocketLeft = "SocketLeft";
inline constexpr const char* kSocketRight = "SocketRight";
inline constexpr const char* kEyeLeft = "EyeLeft";
inline constexpr const char* kEyeRight = "EyeRight";
// Every bone name of the rig: the humanoid bones first, in their order, then the ones above.
std::vector<std::string> All();
}  // namespace modularbones

// What a dressed character is made of, for the visitor that wears it.
struct ModularBody {
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* face = nullptr;
    OutfitSystem* outfitSystem = nullptr;
    std::vector<engine::Ref<engine::Transform>> eyes;  // the eyeballs that follow the player
};

// The look a body has before any preset dresses it.
struct BaseLook {
    engine::Color skin;
    engine::Color iris;
};

// Turns a humanoid built by HumanoidBuilder into a modular character: the extra bones, the
// shared body mesh (bare, in underwear, eyes included) and the face, the skin and eye
// materials, and an OutfitSystem on the root. Build it while the character is inactive.
ModularBody BuildModularBody(engine::GameObject& character, const BaseLook& look);

// The body mesh of the current world, the same for every character.
engine::SkinnedMesh* ModularBodyMesh();
