#pragma once

// One step of a keyed face sequence: move a blend shape to a weight over a duration.
struct BlendShapeKey {
    int blendShapeIndex = 0;
    float targetWeight = 0.0f;
    float duration = 0.1f;
};
