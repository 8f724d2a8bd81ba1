#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/DecalMark.h"
#include "engine/render/Material.h"

namespace engine {

// The base of everything drawn with materials. Shared materials are the assets as assigned;
// material()/materials() give this renderer's own instances, made on first use from the shared
// ones, so that changing them touches nobody else. A copy (Instantiate) shares the materials the
// original had, instances included, and makes instances of its own on first write.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    // [SECTION] materials
    Material* sharedMaterial() const;
    void setSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials() const;
    void setSharedMaterials(const std::vector<Material*>& materials);
    // This renderer's instance of slot 0 (made now if needed); null without materials.
    Material* material();
    // Makes `material` this renderer's own for slot 0: no instance is made of it.
    void setMaterial(Material* material);
    std::vector<Material*> materials();
    void setMaterials(const std::vector<Material*>& materials);
    int materialCount() const { return static_cast<int>(slots_.size()); }
    // The material drawn in `slot` (the last one for slots past the end), or null.
    Material* MaterialForDrawing(int slot) const;

    // [SECTION] geometry
    // The world box around what is drawn.
    virtual Bounds bounds() const = 0;
    // The transform nearest to `point` that a decal should follow, and how far the surface of
    // the drawn shape is; false when the renderer has nothing to paint on.
    virtual bool NearestAnchor(Vector3 point, Transform*& anchor, float& distance) const = 0;

    // [SECTION] decals
    bool paintable = false;
    static constexpr int kMaxDecals = 48;
    const std::vector<DecalMark>& decals() const { return decals_; }
    // Keeps the newest kMaxDecals marks.
    void AddDecal(DecalMark mark);
    void ClearDecals() { decals_.clear(); }
    void ExpireDecals(int frame);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        Ref<Material> material;
        bool own = false;
    };
    static void MakeOwn(Slot& slot);
    std::vector<Slot> slots_;
    std::vector<DecalMark> decals_;
};

}  // namespace engine
