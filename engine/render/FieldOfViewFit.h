#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Keeps its camera's view as wide on a portrait screen as it needs to be: the camera's vertical
// field of view grows until the horizontal one reaches `minHorizontalFov`, but never past
// `maxVerticalFov`, where the picture would bend. On landscape screens the camera keeps the
// vertical field of view it was given.
class FieldOfViewFit : public Behaviour {
public:
    float minHorizontalFov = 80.0f;  // degrees
    float maxVerticalFov = 96.0f;    // degrees

    // The vertical field of view for a screen of `aspect` (width / height).
    static float VerticalFor(float baseVertical, float aspect, float minHorizontal,
                             float maxVertical);

    void Awake() override;
    void LateUpdate() override;

private:
    float baseFov_ = 60.0f;
};

}  // namespace engine
