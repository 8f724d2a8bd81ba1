#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class BlobShadow;
class Camera;
class Light;
class LineRenderer;
class Outline;
class ParticleSystem;
class Renderer;
class TextMesh;

// What one World shows: the enabled cameras, lights, renderers, effects and texts (the windowed
// backend walks these lists), the render settings, and the store of materials, textures and
// meshes made at run time, which it releases once nothing refers to them any more.
class RenderSystem : public FrameSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Current();
    // The current World's system if it has one; for components that unregister while the world
    // is torn down.
    static RenderSystem* Find();

    RenderSettings settings;
    LiveList<Camera> cameras;
    LiveList<Light> lights;
    LiveList<Renderer> renderers;
    LiveList<ParticleSystem> particleSystems;
    LiveList<LineRenderer> lines;
    LiveList<TextMesh> texts;
    LiveList<Outline> outlines;
    LiveList<BlobShadow> shadows;

    template <class T>
    T* Adopt(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        assets_.push_back({std::move(asset), Time::frameCount()});
        return raw;
    }
    int ownedAssetCount() const { return static_cast<int>(assets_.size()); }

    // Expires one-frame decal previews and releases run-time assets no Ref points at any more
    // (those made during this frame are kept until the next).
    void EndOfFrame() override;

private:
    struct OwnedAsset {
        std::unique_ptr<Object> object;
        int createdFrame;
    };
    std::vector<OwnedAsset> assets_;
};

}  // namespace engine
