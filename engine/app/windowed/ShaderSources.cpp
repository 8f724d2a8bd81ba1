/*
 * Keeps the GLSL text for lit meshes, sprites, canvases and the sky, and pairs the stages by name
 * in one constant table. The bodies carry no version line, so they are not ready to compile as
 * they stand: an entry's stages go through Compose together with its defines. The table holds bare
 * pointers, some of them into strings joined at start-up, so those strings have to be defined
 * above it and live as long as it does.
 */
#include "engine/app/windowed/ShaderSources.h"

#include <cassert>
#include <cstring>

namespace engine {

namespace {

// Linear fog by distance to the eye, shared by the vertex stages of the 3D shaders.
const char* kFogFunction = R"(
uniform vec3 u_cameraPosition;
uniform vec2 u_fogRange;

float Fog(vec3 world) {
    float distanceToEye = length(u_cameraPosition - world);
    return clamp((distanceToEye - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
}
)";

// Lighting is per vertex: cheap under software rendering, and enough for rounded primitives.
// Instances carry their model matrix, colour and emission (alpha 1: unlit).
const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;

uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_rimColor;
uniform vec3 u_ambientGround;

out vec4 v_color;
out vec2 v_uv;
out float v_fog;

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    gl_Position = u_viewProjection * world;
    // The inverse transpose for rotation and scale without shear: M S^-2.
    mat3 linear = mat3(model);
    vec3 inverseSquares = vec3(1.0 / max(dot(linear[0], linear[0]), 1e-8),
                               1.0 / max(dot(linear[1], linear[1]), 1e-8),
                               1.0 / max(dot(linear[2], linear[2]), 1e-8));
    vec3 n = normalize(linear * (a_normal * inverseSquares));
    float direct = max(dot(n, -u_lightDirection), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(u_cameraPosition - world.xyz);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 lit = i_color.rgb * (ambient + u_lightColor * direct) + u_rimColor * rim;
    v_color = vec4(mix(lit, i_color.rgb, i_emission.a) + i_emission.rgb, i_color.a);
    v_uv = a_uv;
    v_fog = Fog(world.xyz);
}
)";

// The flat colour replaces the shaded one before fog is mixed in, so a flat-drawn object still
// fades with distance. Fog touches only rgb; alpha passes through.
const char* kLitFragment = R"(
in vec4 v_color;
in vec2 v_uv;
in float v_fog;

uniform vec3 u_fogColor;
uniform vec4 u_flatColor;
uniform float u_flat;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif

out vec4 o_color;

void main() {
    vec4 color = v_color;
#ifdef TEXTURED
    color *= texture(u_texture, v_uv);
#endif
    color = mix(color, u_flatColor, u_flat);
    o_color = vec4(mix(color.rgb, u_fogColor, v_fog), color.a);
}
)";

// Particles, lines and decals: world-space vertices made on the CPU, textured and tinted.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_viewProjection;

out vec4 v_color;
out vec2 v_uv;
out float v_fog;

void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_color = a_color;
    v_uv = a_uv;
    v_fog = Fog(a_position);
}
)";

// u_fogAmount scales the vertex fog: at 0 a distant sprite keeps its full colour, and with v_fog
// 0.5 and an amount of 0.5 a quarter of the fog colour is mixed in.
const char* kSpriteFragment = R"(
in vec4 v_color;
in vec2 v_uv;
in float v_fog;

uniform sampler2D u_texture;
uniform vec3 u_fogColor;
uniform float u_fogAmount;

out vec4 o_color;

void main() {
    vec4 color = v_color * texture(u_texture, v_uv);
    o_color = vec4(mix(color.rgb, u_fogColor, v_fog * u_fogAmount), color.a);
}
)";

// Dear ImGui draw lists (screen UI, world canvases, world texts) through one matrix.
const char* kCanvasVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform mat4 u_transform;

out vec4 v_color;
out vec2 v_uv;

void main() {
    gl_Position = u_transform * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

// The texel always multiplies the colour, so a plain shape must point its uv at a white texel.
const char* kCanvasFragment = R"(
in vec4 v_color;
in vec2 v_uv;

uniform sampler2D u_texture;

out vec4 o_color;

void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// The sky: one triangle over the whole view, a gradient from the horizon up.
const char* kSkyVertex = R"(
out float v_height;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
    v_height = corner.y;
}
)";

// v_height runs from 0 at the bottom of the view to 1 at its top, and everything up to u_horizon
// gets the pure horizon colour. The square root makes the blend rise quickly: with u_horizon 0.5,
// a height of 0.625 gives t = 0.25 and already half of u_skyTop.
const char* kSkyFragment = R"(
in float v_height;

uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform float u_horizon;

out vec4 o_color;

void main() {
    float t = clamp((v_height - u_horizon) / max(1.0 - u_horizon, 0.001), 0.0, 1.0);
    o_color = vec4(mix(u_skyHorizon, u_skyTop, sqrt(t)), 1.0);
}
)";

// The fog text goes first because the body calls Fog and reads u_cameraPosition, which only that
// text declares.
const std::string kLitVertexText = std::string(kFogFunction) + kLitVertex;
const std::string kSpriteVertexText = std::string(kFogFunction) + kSpriteVertex;

// Both lit entries share their texts; the TEXTURED define alone decides whether the fragment stage
// has a sampler.
const std::vector<ShaderSource> kAll{
    {"lit", kLitVertexText.c_str(), kLitFragment, ""},
    {"lit_textured", kLitVertexText.c_str(), kLitFragment, "#define TEXTURED 1\n"},
    {"sprite", kSpriteVertexText.c_str(), kSpriteFragment, ""},
    {"canvas", kCanvasVertex, kCanvasFragment, ""},
    {"sky", kSkyVertex, kSkyFragment, ""},
};

}  // namespace

const std::vector<ShaderSource>& ShaderSources::All() {
    return kAll;
}

// Compares the characters, not the pointers, so `name` must be a real string, never null.
const ShaderSource& ShaderSources::Get(const char* name) {
    for (const ShaderSource& source : kAll) {
        if (std::strcmp(source.name, name) == 0) return source;
    }
    assert(false && "ShaderSources::Get: no shader of that name");
    // With asserts compiled out, an unknown name falls back to the first entry, "lit".
    return kAll.front();
}

// GLSL wants #version ahead of any other code, so the header comes first, then the defines, which
// the body's #ifdef lines need to have seen. The ES header sets a float precision because ES
// fragment shaders have no default one.
std::string ShaderSources::Compose(const char* body, const char* defines, bool gles) {
    std::string text = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
    return text + defines + body;
}

}  // namespace engine
