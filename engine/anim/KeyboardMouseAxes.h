#pragma once

#include "engine/anim/InputAxes.h"

namespace engine {

// The axes of the keyboard (A/D, W/S, arrows) and the mouse, from engine::Input.
class KeyboardMouseAxes final : public InputAxes {
public:
    float GetAxis(std::string_view name) const override;
};

}  // namespace engine
