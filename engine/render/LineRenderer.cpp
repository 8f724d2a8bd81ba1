/*
 * Holds the points of a line and hands them out in world space, and is listed with the render
 * system only while enabled.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // A negative count becomes 0 first, as the cast to an unsigned size would turn it into a huge
    // one.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // An index out of range is ignored here and reads as zero in GetPosition, so setPositionCount
    // has to come before the points are set.
    if (index >= 0 && index < positionCount()) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    for (Vector3 p : positions_)
        world.push_back(transform().TransformPoint(p));
    return world;
}

void LineRenderer::OnEnable() {
    RenderSystem::Current().lines.Add(this);
}

void LineRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->lines.Remove(this);
}

}  // namespace engine
