#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/render/Light.h"

namespace engine {

// The looks of the light, set in one place so the scenes that share one cannot drift apart.
class LightingPreset {
public:
    // Evening: a warm key light from the sign's side, a cool blue sky ambient and rim, and light
    // fog that fades the street into the dark. Returns the key light it creates.
    static Light* Evening();
    // Studio: a brighter, frontal key light and fog pushed far back, for showing people up close.
    static Light* Studio();

private:
    struct Rgb {
        uint8_t r, g, b;
    };
    struct Look {
        Rgb ambientSky, ambientGround, rim, fog, skyTop, skyHorizon, key;
        float fogStart, fogEnd;
        Vector3 keyAngles;
        float keyIntensity;
    };
    static Light* Apply(const Look& look);
};

}  // namespace engine
