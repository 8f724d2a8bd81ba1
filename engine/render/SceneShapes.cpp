/*
 * Puts common props into a scene with one call each: a primitive or text is made under an optional
 * parent and then posed in that parent's local space. Each factory returns the new component or
 * material, so the caller can go on adjusting it.
 */
#include "engine/render/SceneShapes.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshRenderer* CreateShape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale,
                          Material* material, Transform* parent, Vector3 euler) {
    MeshRenderer* renderer = Primitives::Create(type, name, material, parent);
    Transform& transform = renderer->transform();
    transform.setLocalPosition(position);
    transform.setLocalScale(scale);
    transform.setLocalEulerAngles(euler);
    return renderer;
}

Material* CreateGlowingMaterial(const char* name, Color color, Color glow) {
    Material* material = Material::Create(name, color);
    material->shading = MaterialShading::Unlit;
    material->SetColor(Material::kEmission, glow);
    return material;
}

TextMesh* CreateWorldText(const char* name, const std::string& text, Vector3 position, float size,
                          Color color, Color outline, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().setLocalPosition(position);
    auto* mesh = object->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->characterSize = size;
    mesh->color = color;
    mesh->outlineColor = outline;
    // A fraction of the line height: a text of size 0.5 gets an outline 0.03 world units wide.
    mesh->outlineWidth = 0.06f;
    return mesh;
}

// Sets the root first, then goes depth first through its children, replacing the layer each one
// had. Children attached afterwards are not covered by this call.
void SetLayerRecursively(Transform& root, int layer) {
    root.gameObject().setLayer(layer);
    for (int i = 0; i < root.childCount(); ++i)
        SetLayerRecursively(*root.GetChild(i), layer);
}

}  // namespace engine
