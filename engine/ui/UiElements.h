#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic as a canvas shows it: its box in canvas units, the alpha of its canvas groups and
// whether those let it take pointers.
struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The walk over canvases shared by drawing and pointer hits, so that what is seen is what is hit.
class UiElements {
public:
    // Enabled root canvases, world canvases first, then by sortingOrder (stable).
    static std::vector<Canvas*> Canvases();
    // The canvas's visible graphics in drawing order (parents before children, siblings in
    // order); later ones lie on top.
    static void Collect(Canvas& canvas, std::vector<UiElement>& elements);

    // Whether an opaque plain box covers a whole screen canvas (a full-screen ad, a loading
    // screen): then nothing under the screen's UI can be seen, and the 3D view need not be drawn.
    static bool ScreenCovered();

    // The canvas groups at and above `object`.
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsBlockRaycasts(const GameObject& object);
    static float GroupAlpha(const GameObject& object);
};

}  // namespace engine
