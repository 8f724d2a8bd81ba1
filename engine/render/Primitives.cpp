/*
 * Creates an object under the given parent, adds a MeshRenderer for the primitive and returns that
 * renderer; the colour overload first makes a material named after the object, then takes the same
 * path.
 */
#include "engine/render/Primitives.h"

namespace engine {

MeshRenderer* Primitives::Create(PrimitiveType type, const std::string& name, Material* material,
                                 Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    return object->AddComponent<MeshRenderer>(type, material);
}

MeshRenderer* Primitives::Create(PrimitiveType type, const std::string& name, Color color,
                                 Transform* parent) {
    return Create(type, name, Material::Create(name, color), parent);
}

}  // namespace engine
