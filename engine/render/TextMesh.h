#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/TextAnchor.h"

namespace engine {

// Text standing in the world, in the plane of its transform (readable from the −Z side, like a
// quad), bold and optionally outlined. `characterSize` is the height of a line in world units.
class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 0.25f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.85f);
    float outlineWidth = 0.0f;  // fraction of the line height; 0 draws none
    bool faceCamera = false;    // turn to face the camera instead of following the transform
    bool onTop = false;         // drawn over the scene, never hidden

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
