/*
 * Each look is a table of constants that Apply writes into the current render settings, followed
 * by a new key light built from the same table. The ambient, fog and sky values replace what was
 * there, while the light is an additional object that the caller gets back.
 */
#include "engine/render/LightingPreset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Colours in the order of Look: sky and ground ambient, rim, fog, sky top and horizon, key light;
// then fog start and end, the key light's angles and its intensity.
Light* LightingPreset::Evening() {
    // The values are matched to Look by position alone, so swapping two colours still compiles and
    // only changes the picture.
    return Apply({{88, 108, 176},
                  {58, 42, 56},
                  {28, 36, 64},
                  {26, 28, 66},
                  {6, 10, 30},
                  {74, 44, 96},
                  {255, 210, 156},
                  10.0f,
                  34.0f,
                  {40.0f, -35.0f, 0.0f},
                  0.95f});
}

Light* LightingPreset::Studio() {
    return Apply({{120, 130, 190},
                  {70, 50, 60},
                  {20, 24, 35},
                  {22, 28, 56},
                  {14, 18, 44},
                  {70, 46, 96},
                  {255, 226, 190},
                  30.0f,
                  60.0f,
                  {35.0f, 150.0f, 0.0f},
                  1.0f});
}

Light* LightingPreset::Apply(const Look& look) {
    auto color = [](Rgb rgb) { return Color::FromRGBA8(rgb.r, rgb.g, rgb.b); };
    // A reference, so the assignments below change the shared settings themselves and not a copy.
    RenderSettings& settings = RenderSettings::current();
    settings.ambientSkyColor = color(look.ambientSky);
    settings.ambientGroundColor = color(look.ambientGround);
    settings.rimColor = color(look.rim);
    settings.fogColor = color(look.fog);
    settings.fogStartDistance = look.fogStart;
    settings.fogEndDistance = look.fogEnd;
    settings.skyTopColor = color(look.skyTop);
    settings.skyHorizonColor = color(look.skyHorizon);

    // Every call makes another object, so applying a second look leaves an earlier key light in
    // place unless the caller removes it.
    GameObject* key = GameObject::Create("Key Light");
    key->transform().setEulerAngles(look.keyAngles);
    auto* light = key->AddComponent<Light>();
    light->color = color(look.key);
    light->intensity = look.keyIntensity;
    return light;
}

}  // namespace engine
