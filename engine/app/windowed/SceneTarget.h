#pragma once

#include <GL/glew.h>

namespace engine {

// The offscreen colour and depth buffers the screen cameras draw the 3D view into when it is
// drawn below the screen's resolution; stretched onto the screen before the UI draws on top.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds buffers of this size for drawing, made or remade when the size changes.
    void Bind(int width, int height);
    // Stretches what was drawn onto the default framebuffer, filtered, and binds that.
    void PresentTo(int screenWidth, int screenHeight);

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
