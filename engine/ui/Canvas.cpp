/*
 * Converts between screen pixels, canvas units and world points, and registers enabled canvases
 * with the event system. Screen canvases convert by scaleFactor() alone; world canvases go through
 * the camera and the canvas transform, with the pivot as local origin.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    const Transform* up = transform().parent();
    // The search starts at the parent, so this canvas does not count as its own ancestor.
    return up == nullptr || up->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    // Blending logarithms treats doubling and halving alike: at match 0.5, ratios 2 and 0.5 give
    // 2^0 = 1, where a plain average would give 1.25.
    return std::max(minScaleFactor, std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->sizeDelta : Vector2{100.0f, 100.0f};
    }
    float scale = scaleFactor();
    return {static_cast<float>(Screen::width()) / scale,
            static_cast<float>(Screen::height()) / scale};
}

Camera* Canvas::RayCamera() const {
    return worldCamera ? worldCamera.get() : Camera::main();
}

Vector3 Canvas::CanvasToWorldPoint(Vector2 canvasPoint) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
    Vector2 extent = size();
    // Canvas points count from the bottom-left corner, local ones from the pivot: with extent 100
    // and pivot 0.5, canvas x 0 is local x -50.
    return transform().TransformPoint(
        {canvasPoint.x - pivot.x * extent.x, canvasPoint.y - pivot.y * extent.y, 0.0f});
}

bool Canvas::ScreenToCanvasPoint(Vector2 screen, Vector2& canvasPoint) const {
    if (renderMode != CanvasRenderMode::WorldSpace) {
        canvasPoint = screen / scaleFactor();
        return true;
    }
    Camera* camera = RayCamera();
    if (camera == nullptr) return false;
    ViewRay ray = camera->ScreenPointToRay(screen);
    Vector3 normal = transform().forward();
    float facing = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::fabs(facing) < 1e-6f) return false;
    float distance = Vector3::Dot(transform().position() - ray.origin, normal) / facing;
    // A negative distance means the plane is crossed behind the ray's origin.
    if (distance < 0.0f) return false;
    Vector3 local = transform().InverseTransformPoint(ray.GetPoint(distance));
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
    Vector2 extent = size();
    // Undoes the pivot shift of CanvasToWorldPoint. Points outside the canvas's extent still
    // return true, so callers test the bounds themselves.
    canvasPoint = {local.x + pivot.x * extent.x, local.y + pivot.y * extent.y};
    return true;
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    if (renderMode != CanvasRenderMode::WorldSpace) return canvasPoint * scaleFactor();
    Camera* camera = RayCamera();
    if (camera == nullptr) return {};
    Vector3 screen = camera->WorldToScreenPoint(CanvasToWorldPoint(canvasPoint));
    return {screen.x, screen.y};
}

void Canvas::OnEnable() {
    EventSystem::current().canvases.Add(this);
}

void Canvas::OnDisable() {
    // Find() rather than current(), since the system may already be gone when a canvas is
    // disabled.
    if (EventSystem* system = EventSystem::Find()) system->canvases.Remove(this);
}

}  // namespace engine
