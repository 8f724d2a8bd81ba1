/*
 * Keeps two colour framebuffers over one depth buffer and swaps their roles by index, without
 * copying. Bind makes them if needed and selects the back one, Flip turns what was drawn there
 * into the front, and PresentTo stretches the front onto the screen. Ready is false from a remake
 * or Forget until the next Flip.
 */
#include "engine/app/windowed/SceneTarget.h"

namespace engine {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    // Both names are generated together, so the first stands for the pair.
    if (framebuffers_[0] != 0) glDeleteFramebuffers(2, framebuffers_.data());
    if (colors_[0] != 0) glDeleteRenderbuffers(2, colors_.data());
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffers_ = {};
    colors_ = {};
    depth_ = 0;
    frontDrawn_ = false;
    width_ = height_ = 0;
}

void SceneTarget::Make(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenRenderbuffers(2, colors_.data());
    glGenFramebuffers(2, framebuffers_.data());
    for (size_t i = 0; i < 2; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, colors_[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colors_[i]);
        // One depth buffer serves both, since only the back one is drawn into; it still holds the
        // previous view's depths when the roles swap.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
}

void SceneTarget::Bind(int width, int height) {
    if (framebuffers_[0] == 0 || width != width_ || height != height_) Make(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[back_]);
}

bool SceneTarget::Ready(int width, int height) const {
    return frontDrawn_ && width == width_ && height == height_;
}

void SceneTarget::Flip() {
    back_ = 1 - back_;
    frontDrawn_ = true;
}

void SceneTarget::PresentTo(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[1 - back_]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor box, so a leftover one would cut the picture. The test
    // stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
