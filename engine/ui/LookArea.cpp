/*
 * Decides whether a look area is what a pointer would reach at a screen point. IsOpen and IsUnder
 * both rest on LookAreaAt, which raycasts the UI and climbs from the front hit to its look area;
 * AnyOpen puts IsOpen's question to the look areas of the current world.
 */
#include "engine/ui/LookArea.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The look area that the topmost pointer target at `screen` belongs to, if any.
const LookArea* LookAreaAt(Vector2 screen) {
    EventSystem* events = EventSystem::Find();
    if (events == nullptr || events->activeAlert() != nullptr) return nullptr;
    std::vector<UiHit> hits = events->RaycastAll(screen);
    if (hits.empty()) return nullptr;
    // Climbing the parents lets a graphic on a child of the look area count as the area itself.
    const auto* area = hits.front().gameObject->GetComponentInParent<LookArea>();
    return area != nullptr && area->isActiveAndEnabled() ? area : nullptr;
}

}  // namespace

bool LookArea::IsOpen() const {
    const auto* rect = GetComponent<RectTransform>();
    if (!isActiveAndEnabled() || rect == nullptr || rect->canvas() == nullptr) return false;
    // Another look area lying over this one's centre leaves this one closed, hence the comparison
    // with this.
    return LookAreaAt(rect->canvas()->CanvasToScreenPoint(rect->canvasRect().center())) == this;
}

bool LookArea::AnyOpen() {
    World* world = World::TryCurrent();
    if (world == nullptr) return false;
    for (const LookArea* area : world->FindObjectsOfType<LookArea>())
        if (area->IsOpen()) return true;
    return false;
}

bool LookArea::IsUnder(Vector2 screen) {
    return LookAreaAt(screen) != nullptr;
}

}  // namespace engine
