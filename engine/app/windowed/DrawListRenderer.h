#pragma once

#include <GL/glew.h>
#include <imgui.h>

#include <glm/mat4x4.hpp>
#include <string>

#include "engine/app/windowed/GlProgram.h"

namespace engine {

// Draws Dear ImGui draw lists through one matrix: the screen UI with an orthographic one, world
// canvases and texts with the camera's; those lists are not clipped (nothing scrolls). ImGui's
// own windows (the debug overlay) are drawn from its draw data, clipped as it asks.
class DrawListRenderer {
public:
    explicit DrawListRenderer(bool gles);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void Draw(const ImDrawList& list, const glm::mat4& transform, bool depthTest);
    // Over the whole viewport, which covers ImGui's display.
    void Draw(const ImDrawData& data);
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    // Turns a command's clip rectangle (display coordinates, y down) into the scissor box.
    struct Clip {
        ImVec2 origin;
        ImVec2 scale;
        float framebufferHeight;
        bool Apply(const ImVec4& rect) const;
    };

    void DrawList(const ImDrawList& list, const glm::mat4& transform, bool depthTest,
                  const Clip* clip);
    void PointVertices(size_t firstVertex);

    GlProgram program_;
    std::string error_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
