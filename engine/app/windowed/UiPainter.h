#pragma once

#include <imgui.h>

#include <glm/mat4x4.hpp>
#include <memory>
#include <string>

#include "engine/app/windowed/DrawListRenderer.h"
#include "engine/app/windowed/GlResources.h"
#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class RenderSystem;
class Text;
class TextMesh;

// Paints the UI into Dear ImGui draw lists: screen canvases, key labels and the alert over the
// view; world canvases and world texts inside each camera's view, depth tested.
class UiPainter {
public:
    UiPainter(GlResources& resources, DrawListRenderer& renderer);

    void DrawScreen(int width, int height);
    void DrawWorld(RenderSystem& system, const Camera& camera, const glm::mat4& viewProjection);

    // Bold text in a box (list coordinates, y down), aligned, wrapped and outlined as asked.
    static void PaintText(ImDrawList& list, const std::string& text, ImVec2 min, ImVec2 max,
                          float size, TextAnchor alignment, bool wrap, Color color,
                          Color outlineColor, float outlineWidth);

private:
    // Maps canvas units to list coordinates: x * scale, height - y * scale.
    struct Mapping {
        float scale;
        float height;
        ImVec2 Point(float x, float y) const { return {x * scale, height - y * scale}; }
    };

    ImDrawList& Begin();
    void PaintCanvas(ImDrawList& list, Canvas& canvas, const Mapping& mapping);
    void PaintImage(ImDrawList& list, const Image& image, Rect rect, float alpha,
                    const Mapping& mapping);
    void PaintKeyLabels(ImDrawList& list, Canvas& canvas, int height);
    void PaintFocus(ImDrawList& list, int height);
    void PaintAlert(ImDrawList& list, int height);
    void PaintWorldText(const TextMesh& text, const Camera& camera,
                        const glm::mat4& viewProjection);

    GlResources& resources_;
    DrawListRenderer& renderer_;
    std::unique_ptr<ImDrawList> list_;
};

}  // namespace engine
