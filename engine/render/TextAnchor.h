#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where a text sits in its box (UI) or around its origin (world texts).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
constexpr Vector2 AnchorFraction(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {(index % 3) * 0.5f, 1.0f - (index / 3) * 0.5f};
}

}  // namespace engine
