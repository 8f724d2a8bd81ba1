#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace showcase {

// The blend shapes of the showcase humanoid, by index.
enum CharacterShape {
    kMouthOpen,
    kEyeCloseLeft,
    kEyeCloseRight,
    kBrowsUp,
    kBrowsAngry,
    kSmile,
    kChest,
    kBlush,
    kShapeCount
};

struct CharacterColors {
    engine::Color skin = engine::Color::FromRGBA8(241, 194, 150);
    engine::Color shirt = engine::Color::FromRGBA8(214, 44, 70);
    engine::Color pants = engine::Color::FromRGBA8(38, 52, 110);
    engine::Color hair = engine::Color::FromRGBA8(92, 54, 34);
};

// A rounded humanoid made of primitives on a skeleton of named bones under `root`; it faces its
// root's +Z. Returns the body renderer (bones, root bone and blend shapes set).
engine::SkinnedMeshRenderer* BuildCharacter(engine::Transform& root, const CharacterColors& colors);

}  // namespace showcase
