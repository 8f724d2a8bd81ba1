#pragma once

#include <GL/glew.h>

#include <array>

namespace engine {

// The offscreen buffers the screen cameras draw the 3D view into when it is drawn below the
// screen's resolution: two colour buffers over one depth buffer. The cameras draw the next
// view into the back one while the front one, finished a frame earlier, is stretched onto the
// screen, so a software rasterizer shades the view while the next frame is being made.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the back buffers at this size for drawing, made or remade when the size changes.
    void Bind(int width, int height);
    // Whether the front holds a view drawn at this size.
    bool Ready(int width, int height) const;
    // What was drawn into the back becomes the front.
    void Flip();
    // The front no longer holds a current view (it went unseen for a while).
    void Forget() { frontDrawn_ = false; }
    // Stretches the front onto the default framebuffer, filtered, and binds that.
    void PresentTo(int screenWidth, int screenHeight);

private:
    void Make(int width, int height);
    void Release();

    std::array<GLuint, 2> framebuffers_{};
    std::array<GLuint, 2> colors_{};
    GLuint depth_ = 0;
    int back_ = 0;
    bool frontDrawn_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
