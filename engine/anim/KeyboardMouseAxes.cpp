/*
 * Passes axis queries straight to engine Input and keeps no state.
 */
#include "engine/anim/KeyboardMouseAxes.h"

#include "engine/core/Input.h"

namespace engine {

float KeyboardMouseAxes::GetAxis(std::string_view name) const {
    return Input::GetAxis(name);
}

}  // namespace engine
