/*
 * Derives a blob shadow's opacity and radius from one height fraction, and registers the shadow
 * with the render system while enabled.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// 0 on the ground, 1 at fadeHeight or above; the minimum avoids dividing by zero.
float Rise(const BlobShadow& shadow, float fadeHeight) {
    float height = shadow.transform().position().y - shadow.groundHeight;
    return std::clamp(height / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
}

}  // namespace

float BlobShadow::Opacity() const {
    return color.a * (1.0f - Rise(*this, fadeHeight));
}

float BlobShadow::SpreadRadius() const {
    // Grows to 1.5 times the radius: 0.4 becomes 0.5 halfway up.
    return radius * (1.0f + 0.5f * Rise(*this, fadeHeight));
}

void BlobShadow::OnEnable() {
    RenderSystem::Current().shadows.Add(this);
}

void BlobShadow::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->shadows.Remove(this);
}

}  // namespace engine
