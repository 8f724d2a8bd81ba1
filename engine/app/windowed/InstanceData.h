#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One drawn copy of a mesh in the instance buffer: where it is, its colour and its emission
// (alpha 1 draws it unlit).
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

}  // namespace engine
