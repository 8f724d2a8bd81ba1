#pragma once

// One blend shape of a face and the weight (0–100) a clip moves it to.
struct BlendshapeTarget {
    int index = 0;
    float weight = 0.0f;
};
