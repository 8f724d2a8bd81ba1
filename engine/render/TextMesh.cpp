/*
 * Keeps a text in the render system's list from OnEnable until OnDisable.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void TextMesh::OnEnable() {
    RenderSystem::Current().texts.Add(this);
}

void TextMesh::OnDisable() {
    // Uses Find and checks for null, so disabling works without a render system.
    if (RenderSystem* system = RenderSystem::Find()) system->texts.Remove(this);
}

}  // namespace engine
