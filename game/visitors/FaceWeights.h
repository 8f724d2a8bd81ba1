#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"

// Timed blend-shape moves shared by the face controllers. They run as part of the coroutine
// that awaits them, owned by the same behaviour.
struct BlinkTiming {
    int leftEye = 0;
    int rightEye = 1;
    float speed = 0.05f;  // closing, and again opening
    float hold = 0.05f;   // closed
    float minInterval = 2.0f;
    float maxInterval = 6.0f;
};

// Moves every index from `from` to `to` linearly, frame by frame, ending exactly at `to`.
engine::Task<void> RampWeights(engine::Ref<engine::SkinnedMeshRenderer> face,
                               std::vector<int> indices, float from, float to, float duration);

// Waits a random pause, closes both eyes, holds, opens them; forever.
engine::Coroutine BlinkForever(engine::Ref<engine::SkinnedMeshRenderer> face, BlinkTiming timing);
