/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers uniform
 * locations by name. Build has to succeed before Use and Uniform make sense, and it expects an
 * object that has not been built yet, since program_ is simply overwritten.
 */
#include "engine/app/windowed/GlProgram.h"

#include <vector>

namespace engine {

namespace {

// The compiler's or the linker's log of a shader or program.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the log length is 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(const ShaderSource& source, bool gles, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER,
                            ShaderSources::Compose(source.vertex, source.defines, gles), error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER,
                              ShaderSources::Compose(source.fragment, source.defines, gles), error);
    if (fragment == 0) {
        // No program owns the vertex shader yet, so it has to be deleted here.
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL keeps a deleted shader alive while it is attached, so both go away together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(source.name) + ": " +
                InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        // The failed program stays in program_ and is deleted by the destructor.
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name);
    // A location of -1, for a name the program does not use, is cached too; the glUniform calls
    // ignore it.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
