#pragma once

#include <GL/glew.h>

#include <string>
#include <unordered_map>

#include "engine/app/windowed/ShaderSources.h"

namespace engine {

// A linked shader program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and the compiler's log in `error`) when the source does not build.
    bool Build(const ShaderSource& source, bool gles, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
