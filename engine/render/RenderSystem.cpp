/*
 * Reaches the current World's render system and does its end-of-frame cleanup. Current goes
 * through World::System, while Find can return null and so suits callers running when no world is
 * left.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() {
    return World::Current().System<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<RenderSystem>() : nullptr;
}

RenderSettings& RenderSettings::current() {
    return RenderSystem::Current().settings;
}

void RenderSystem::EndOfFrame() {
    int frame = Time::frameCount();
    for (Renderer* renderer : renderers.Items())
        renderer->ExpireDecals(frame);
    std::erase_if(assets_, [frame](const OwnedAsset& asset) {
        // The age test gives code holding just a raw pointer from Adopt time to store it in a Ref
        // before a count of zero frees the asset.
        return asset.createdFrame < frame && asset.object->refCount() == 0;
    });
}

}  // namespace engine
