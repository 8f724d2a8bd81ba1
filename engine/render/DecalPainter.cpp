/*
 * Chooses a renderer for a mark and stores the mark in the local space of an anchor transform.
 * Paint searches the registered renderers for the nearest one and hands it to PaintOn, which
 * builds the mark and gives it to the renderer. The painter keeps no marks itself, so ClearAll
 * needs only the root object.
 */
#include "engine/render/DecalPainter.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

Renderer* DecalPainter::Paint(Vector3 position, Quaternion rotation, int priority, float pressure,
                              int seed, bool permanent) {
    Renderer* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Renderer* renderer : RenderSystem::Current().renderers.Items()) {
        // The mask has one bit per layer: layer 3 needs bit value 8.
        if (!renderer->paintable || (layerMask & (1 << renderer->gameObject().layer())) == 0)
            continue;
        Transform* anchor = nullptr;
        float distance = 0.0f;
        if (!renderer->NearestAnchor(position, anchor, distance) || distance > reach) continue;
        // Strictly nearer, so the first of two equally near renderers wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = renderer;
        }
    }
    if (best != nullptr) PaintOn(*best, position, rotation, priority, pressure, seed, permanent);
    return best;
}

void DecalPainter::PaintOn(Renderer& target, Vector3 position, Quaternion rotation, int priority,
                           float pressure, int seed, bool permanent) {
    Transform* anchor = nullptr;
    float distance = 0.0f;
    // With no anchor found, the mark follows the renderer's own transform.
    if (!target.NearestAnchor(position, anchor, distance)) anchor = &target.transform();
    DecalMark mark;
    mark.anchor = anchor;
    mark.localPosition = anchor->InverseTransformPoint(position);
    // The inverse goes on the left, so that anchor rotation times local rotation gives back the
    // world rotation.
    mark.localRotation = Quaternion::Inverse(anchor->rotation()) * rotation;
    mark.size = size;
    mark.color = color;
    mark.texture = texture;
    mark.priority = priority;
    mark.pressure = pressure;
    mark.seed = seed;
    mark.lastFrame = permanent ? -1 : Time::frameCount();
    target.AddDecal(std::move(mark));
}

void DecalPainter::ClearAll(GameObject& root) {
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true))
        renderer->ClearDecals();
}

}  // namespace engine
