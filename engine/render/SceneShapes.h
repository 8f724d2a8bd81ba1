#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace engine {

// Small helpers scene builders use for every prop: a primitive placed by local pose, a material
// that glows without being lit, a world text with an outline.
MeshRenderer* CreateShape(PrimitiveType type, const char* name, Vector3 position, Vector3 scale,
                          Material* material, Transform* parent = nullptr, Vector3 euler = {});
Material* CreateGlowingMaterial(const char* name, Color color, Color glow);
TextMesh* CreateWorldText(const char* name, const std::string& text, Vector3 position, float size,
                          Color color, Color outline, Transform* parent = nullptr);
void SetLayerRecursively(Transform& root, int layer);

}  // namespace engine
