#pragma once

#include <string>
#include <vector>

namespace engine {

// The renderer's shader bodies, written once for OpenGL 3.3 core and OpenGL ES 3.0: a body gets
// a header per platform ("#version 330 core", or "#version 300 es" with default precisions) and
// its defines.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* defines;  // prepended to both stages after the header
};

class ShaderSources {
public:
    static const std::vector<ShaderSource>& All();
    static const ShaderSource& Get(const char* name);
    static std::string Compose(const char* body, const char* defines, bool gles);
};

}  // namespace engine
