/*
 * Manages a renderer's material slots and decals, and lists it with the RenderSystem while
 * enabled. Each slot's own flag says whether its material already belongs to this renderer: the
 * shared setters clear it, and material() and materials() go through MakeOwn, which copies once
 * and sets it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), paintable(other.paintable), decals_(other.decals_) {
    slots_.reserve(other.slots_.size());
    // With own cleared, the copy's first material() call clones rather than changing an instance
    // it shares with the original.
    for (const Slot& slot : other.slots_)
        slots_.push_back({slot.material, false});
}

Renderer::~Renderer() = default;

void Renderer::MakeOwn(Slot& slot) {
    if (slot.own || !slot.material) return;
    Material* instance = Material::CreateCopy(*slot.material);
    instance->name = slot.material->name + " (Instance)";
    // The slot is replaced last because the lines above still read the old material, which this
    // assignment lets go of.
    slot = {instance, true};
}

Material* Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_.front().material.get();
}

void Renderer::setSharedMaterial(Material* material) {
    if (slots_.empty()) slots_.emplace_back();
    slots_.front() = {material, false};
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> result;
    for (const Slot& slot : slots_)
        result.push_back(slot.material.get());
    return result;
}

void Renderer::setSharedMaterials(const std::vector<Material*>& materials) {
    slots_.clear();
    for (Material* material : materials)
        slots_.push_back({material, false});
}

Material* Renderer::material() {
    if (slots_.empty()) return nullptr;
    MakeOwn(slots_.front());
    return slots_.front().material.get();
}

void Renderer::setMaterial(Material* material) {
    if (slots_.empty()) slots_.emplace_back();
    // Marked as own, so material() later returns this very object, and edits reach anyone else
    // using it.
    slots_.front() = {material, true};
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (Slot& slot : slots_) {
        MakeOwn(slot);
        result.push_back(slot.material.get());
    }
    return result;
}

void Renderer::setMaterials(const std::vector<Material*>& materials) {
    slots_.clear();
    for (Material* material : materials)
        slots_.push_back({material, true});
}

Material* Renderer::MaterialForDrawing(int slot) const {
    if (slots_.empty()) return nullptr;
    // With two slots, slot 5 gives index 1 and -1 gives index 0. The empty case must return first,
    // since the upper limit would be -1.
    return slots_[std::clamp(slot, 0, static_cast<int>(slots_.size()) - 1)].material.get();
}

void Renderer::AddDecal(DecalMark mark) {
    decals_.push_back(std::move(mark));
    // Marks are in order of arrival, so the front one is the oldest.
    if (decals_.size() > kMaxDecals) decals_.erase(decals_.begin());
}

void Renderer::ExpireDecals(int frame) {
    std::erase_if(decals_, [frame](const DecalMark& mark) {
        // A temporary mark survives only if its lastFrame has reached this frame; a mark whose
        // anchor is gone is dropped even if permanent.
        return (!mark.permanent() && mark.lastFrame < frame) || !mark.anchor;
    });
}

void Renderer::OnEnable() {
    RenderSystem::Current().renderers.Add(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->renderers.Remove(this);
}

}  // namespace engine
