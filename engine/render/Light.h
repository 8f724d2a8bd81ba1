#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The scene's directional light: it shines along its transform's forward. With several enabled,
// the brightest one lights the scene.
class Light : public Component {
public:
    Color color = Color::FromRGBA8(255, 226, 184);
    float intensity = 1.0f;

    // The light the renderer uses, or null.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
