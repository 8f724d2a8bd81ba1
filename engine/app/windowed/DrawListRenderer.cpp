/*
 * Copies each ImGui draw list into one shared pair of vertex and index buffers and draws its
 * commands with the canvas shader. Both Draw overloads end in DrawList: the one for a single list
 * passes on its matrix without a clip, the one for draw data builds an orthographic matrix and a
 * clip for all its lists. A GL context has to be current from construction to destruction. After a
 * failed shader build no buffers exist, so ok() has to be checked before drawing.
 */
#include "engine/app/windowed/DrawListRenderer.h"

#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

DrawListRenderer::DrawListRenderer(bool gles) {
    if (!program_.Build(ShaderSources::Get("canvas"), gles, error_)) {
        if (error_.empty()) error_ = "canvas shader build failed";
        return;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    // The vertex array records the buffer bound at this moment, so vertices_ has to be bound
    // first.
    PointVertices(0);
    glBindVertexArray(0);
}

DrawListRenderer::~DrawListRenderer() {
    // After a failed build these names are still 0, which the glDelete calls ignore.
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

// Re-pointing the attributes stands in for a base vertex, which OpenGL ES 3.0 lacks.
void DrawListRenderer::PointVertices(size_t firstVertex) {
    size_t base = firstVertex * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

void DrawListRenderer::Draw(const ImDrawList& list, const glm::mat4& transform, bool depthTest) {
    DrawList(list, transform, depthTest, nullptr);
}

void DrawListRenderer::Draw(const ImDrawData& data) {
    if (data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f) return;
    ImVec2 min = data.DisplayPos;
    ImVec2 max{min.x + data.DisplaySize.x, min.y + data.DisplaySize.y};
    // Bottom and top are swapped because ImGui's y grows downwards: min.y lands at the top of the
    // viewport.
    glm::mat4 ortho = glm::ortho(min.x, max.x, max.y, min.y);
    Clip clip{min, data.FramebufferScale, data.DisplaySize.y * data.FramebufferScale.y};
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < data.CmdListsCount; ++i)
        DrawList(*data.CmdLists[i], ortho, false, &clip);
    glDisable(GL_SCISSOR_TEST);
}

// False when nothing of the command is left to draw.
bool DrawListRenderer::Clip::Apply(const ImVec4& rect) const {
    float left = (rect.x - origin.x) * scale.x, top = (rect.y - origin.y) * scale.y;
    float right = (rect.z - origin.x) * scale.x, bottom = (rect.w - origin.y) * scale.y;
    if (right <= left || bottom <= top) return false;
    // glScissor measures from the bottom edge. At scale 1 in a framebuffer 600 high, a rectangle
    // from y 100 to 150 starts at 600 - 150 = 450 and is 50 high.
    glScissor(static_cast<GLint>(left), static_cast<GLint>(framebufferHeight - bottom),
              static_cast<GLsizei>(std::ceil(right - left)),
              static_cast<GLsizei>(std::ceil(bottom - top)));
    return true;
}

void DrawListRenderer::DrawList(const ImDrawList& list, const glm::mat4& transform, bool depthTest,
                                const Clip* clip) {
    if (list.IdxBuffer.Size == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, so vao_ has to be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("u_transform"), 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1i(program_.Uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target collects coverage: alpha 0.5 over 0 leaves 0.5,
    // where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    size_t pointedAt = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        // Commands that carry a user callback are skipped, and the callback is not run.
        if (command.ElemCount == 0 || command.UserCallback != nullptr) continue;
        if (clip != nullptr && !clip->Apply(command.ClipRect)) continue;
        if (command.VtxOffset != pointedAt) {
            PointVertices(command.VtxOffset);
            pointedAt = command.VtxOffset;
        }
        glBindTexture(GL_TEXTURE_2D,
                      static_cast<GLuint>(reinterpret_cast<intptr_t>(command.TextureId)));
        // IdxOffset counts indices, while GL expects an offset in bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                       reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        ++drawCalls_;
    }
    // The vertex array remembers its pointers between calls, and the next list starts by assuming
    // they are at vertex 0.
    if (pointedAt != 0) PointVertices(0);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
