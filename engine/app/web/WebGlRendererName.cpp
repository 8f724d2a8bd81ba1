/*
 * Asks the current WebGL context for its driver name through JavaScript and returns it as a C++
 * string.
 */
#include "engine/app/web/WebGlRendererName.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

EM_JS(char*, UnmaskedRenderer, (), {
    const gl = GL.currentContext ? GL.currentContext.GLctx : null;
    const info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    return stringToNewUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "");
});

}  // namespace

std::string WebGlRendererName() {
    // stringToNewUTF8 allocates with malloc, so this side owns the text and has to release it with
    // free.
    std::unique_ptr<char, decltype(&std::free)> name(UnmaskedRenderer(), &std::free);
    return name ? std::string(name.get()) : std::string();
}

}  // namespace engine
