/*
 * Composes each shader pair in both GL dialects, writes the stages to a temporary folder and lets
 * the external glslangValidator judge them by its exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/windowed/ShaderSources.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

bool HaveValidator() {
    return std::system("command -v glslangValidator > /dev/null 2>&1") == 0;
}

// Every shader must build for desktop GL 3.3 core and for OpenGL ES 3.0 (phones).
TEST(ShaderSourcesTest, EveryShaderCompilesForDesktopAndPhones) {
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    auto folder = engine::testing::UniqueTempPath("doorkeeper-shaders");
    std::filesystem::create_directories(folder);
    for (const ShaderSource& source : ShaderSources::All()) {
        for (bool gles : {false, true}) {
            for (auto [stage, body] :
                 {std::pair{"vert", source.vertex}, std::pair{"frag", source.fragment}}) {
                // The validator picks the stage from the file extension, so a source named "sky"
                // gives sky_gl.vert, sky_gl.frag, sky_es.vert and sky_es.frag.
                std::filesystem::path file =
                    folder / (std::string(source.name) + (gles ? "_es." : "_gl.") + stage);
                // The unnamed stream closes at the end of this statement, so the text is on disk
                // before the validator opens it.
                std::ofstream(file) << ShaderSources::Compose(body, source.defines, gles);
                std::string command = "glslangValidator " + file.string() + " > /dev/null 2>&1";
                EXPECT_EQ(std::system(command.c_str()), 0)
                    << source.name << " " << stage << (gles ? " (ES 3.0)" : " (3.3 core)");
            }
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
