#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // over the 3D view, scaled from the reference resolution
    WorldSpace,          // a panel in the scene, in the plane of its transform
};

// The root of a UI tree. A screen canvas measures referenceResolution scaled to the screen
// (matching width and height by `matchWidthOrHeight`, 0 width … 1 height); one unit is
// scaleFactor() pixels, never fewer than minScaleFactor. A world canvas measures its
// RectTransform's sizeDelta; its transform maps canvas units (centred on the pivot) to the world,
// readable from the −Z side. Disabling the canvas hides its tree and takes it out of pointer hits.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // On small screens the scale stops here, so texts and buttons keep a readable size and the
    // canvas lays out in fewer units instead.
    float minScaleFactor = 0.0f;
    Ref<Camera> worldCamera;  // for world canvases: the camera pointer rays come from

    bool isRootCanvas() const;
    float scaleFactor() const;
    // The canvas in canvas units.
    Vector2 size() const;

    // Screen pixels (bottom-left origin) ↔ canvas units. For a world canvas the screen point is
    // cast from the camera onto the canvas plane; false when it misses the plane.
    bool ScreenToCanvasPoint(Vector2 screen, Vector2& canvasPoint) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // For world canvases: a canvas point in the world.
    Vector3 CanvasToWorldPoint(Vector2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Camera* RayCamera() const;
};

}  // namespace engine
