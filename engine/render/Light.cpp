/*
 * Lights enter the render system's list while enabled, and Main scans that list anew on every
 * call, so a change of intensity counts at once.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Light* Light::Main() {
    RenderSystem* system = RenderSystem::Find();
    if (system == nullptr) return nullptr;
    Light* best = nullptr;
    for (Light* light : system->lights.Items()) {
        // The strict comparison lets the light enabled first win a tie.
        if (best == nullptr || light->intensity > best->intensity) best = light;
    }
    return best;
}

void Light::OnEnable() {
    RenderSystem::Current().lights.Add(this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->lights.Remove(this);
}

}  // namespace engine
