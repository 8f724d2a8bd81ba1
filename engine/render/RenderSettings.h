#pragma once

#include "engine/core/Color.h"

namespace engine {

// The scene's light outside the one directional light: a sky-to-ground ambient, a rim light,
// linear fog and the background gradient cameras clear to. One set per World.
struct RenderSettings {
    Color ambientSkyColor = Color::FromRGBA8(92, 110, 160);
    Color ambientGroundColor = Color::FromRGBA8(52, 42, 48);
    bool fog = true;
    Color fogColor = Color::FromRGBA8(22, 28, 56);
    float fogStartDistance = 12.0f;
    float fogEndDistance = 60.0f;
    Color skyTopColor = Color::FromRGBA8(10, 14, 38);
    Color skyHorizonColor = Color::FromRGBA8(48, 40, 86);
    // Added where a surface turns away from the eye: a cool edge that lifts figures off the
    // background.
    Color rimColor = Color::FromRGBA8(20, 24, 35);

    // The current World's settings.
    static RenderSettings& current();
};

}  // namespace engine
