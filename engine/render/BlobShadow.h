#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A soft round shadow on the ground under the object: shadow maps do not fit the frame budget
// under software rendering, and a dark blot is what keeps a figure standing on the floor. It
// lies flat at `groundHeight`, follows the object across, and fades and spreads as the object
// rises.
class BlobShadow : public Component {
public:
    float radius = 0.4f;
    float groundHeight = 0.0f;
    Color color = Color(0.02f, 0.02f, 0.08f, 0.55f);
    float fadeHeight = 3.0f;  // fully gone this high above the ground

    // The shadow's opacity and radius for the object's current height.
    float Opacity() const;
    float SpreadRadius() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
