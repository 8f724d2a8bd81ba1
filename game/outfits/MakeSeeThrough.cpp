/*
 * On start, moves the material of the renderer beside it to kRenderQueue, doing nothing without a
 * renderer or material.
 */
#include "game/outfits/MakeSeeThrough.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void MakeSeeThrough::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    if (engine::Material* own = renderer->material()) own->renderQueue = kRenderQueue;
}
