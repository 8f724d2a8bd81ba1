/*
 * Start pairs the piece's blend shapes with the body's by the name after the dot, and Update
 * copies the weights across each frame. The two index lists are filled together, so one position
 * in both describes one pair.
 */
#include "game/outfits/OutfitFollowBlendShapes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/outfits/OutfitSystem.h"

namespace {

// What follows the first ".", or "" for a name without one.
std::string AfterDot(const std::string& name) {
    size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string BeforeDot(const std::string& name) {
    return name.substr(0, name.find('.'));
}

}  // namespace

void OutfitFollowBlendShapes::Start() {
    OutfitSystem* system = GetComponentInParent<OutfitSystem>();
    mesh = GetComponentInChildren<engine::SkinnedMeshRenderer>(false);
    if (system == nullptr) return;
    // Needs the system's CharacterBody, which its Awake finds. Without it the lists stay empty and
    // Update does nothing.
    character = system->CharacterBody;
    shapes.clear();
    pieceShapes_.clear();
    if (!mesh || !mesh->sharedMesh || !character || !character->sharedMesh) return;
    const engine::SkinnedMesh& body = *character->sharedMesh;
    // The body's first shape supplies the prefix for every lookup, so its shapes must share one.
    std::string prefix = BeforeDot(body.GetBlendShapeName(0));
    for (int k = 0; k < mesh->sharedMesh->blendShapeCount(); ++k) {
        std::string part = AfterDot(mesh->sharedMesh->GetBlendShapeName(k));
        // A name without a dot, or with nothing after it, cannot be paired.
        if (part.empty()) continue;
        int index = body.GetBlendShapeIndex(prefix + "." + part);
        if (index < 0) continue;
        shapes.push_back(index);
        pieceShapes_.push_back(k);
    }
}

void OutfitFollowBlendShapes::Update() {
    if (!mesh || !character) return;
    for (size_t k = 0; k < shapes.size(); ++k)
        mesh->SetBlendShapeWeight(pieceShapes_[k], character->GetBlendShapeWeight(shapes[k]));
}
