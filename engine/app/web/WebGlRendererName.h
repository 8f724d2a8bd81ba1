#pragma once

#include <string>

namespace engine {

// The driver behind the current WebGL context. A browser reports "WebKit WebGL" as GL_RENDERER
// whatever draws; its debug extension names the real one (a GPU, or a software rasteriser such
// as SwiftShader). Empty when the browser withholds it.
std::string WebGlRendererName();

}  // namespace engine
