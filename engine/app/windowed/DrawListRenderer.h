#pragma once

#include <GL/glew.h>
#include <imgui.h>

#include <glm/mat4x4.hpp>
#include <string>

#include "engine/app/windowed/GlProgram.h"

namespace engine {

// Draws a Dear ImGui draw list through one matrix: the screen UI with an orthographic one, world
// canvases and texts with the camera's. Clip rectangles are not applied (nothing scrolls).
class DrawListRenderer {
public:
    explicit DrawListRenderer(bool gles);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void Draw(const ImDrawList& list, const glm::mat4& transform, bool depthTest);
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    void PointVertices(size_t firstVertex);

    GlProgram program_;
    std::string error_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
