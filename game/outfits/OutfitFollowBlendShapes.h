#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

// Makes a piece's mesh follow the body's blend shapes of the same names every frame: a piece
// shape "Top.Gender" follows the body's "Body.Gender".
class OutfitFollowBlendShapes : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> mesh;
    engine::Ref<engine::SkinnedMeshRenderer> character;
    std::vector<int> shapes;  // the body shape each followed piece shape copies

    void Start() override;
    void Update() override;

    // The piece shape that follows shapes[k]. A piece shape without a body counterpart is
    // skipped, so the positions of the two lists can differ.
    const std::vector<int>& pieceShapes() const { return pieceShapes_; }

private:
    std::vector<int> pieceShapes_;
};
