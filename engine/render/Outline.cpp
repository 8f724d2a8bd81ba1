/*
 * Keeps the outline in the render system's list only while it is enabled.
 */
#include "engine/render/Outline.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Outline::OnEnable() {
    RenderSystem::Current().outlines.Add(this);
}

void Outline::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->outlines.Remove(this);
}

}  // namespace engine
