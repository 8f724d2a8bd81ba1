#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Shorthands for scene builders: an object with a primitive mesh and a material.
class Primitives {
public:
    static MeshRenderer* Create(PrimitiveType type, const std::string& name, Material* material,
                                Transform* parent = nullptr);
    // The same with a fresh lit material of one colour.
    static MeshRenderer* Create(PrimitiveType type, const std::string& name, Color color,
                                Transform* parent = nullptr);
};

}  // namespace engine
