/*
 * Draws the scene with OpenGL, once for each camera, either straight to the window or into a
 * smaller scene target that is then stretched over it. Render, and RenderAhead for the next
 * picture, lead to DrawViews, which runs RenderCamera for the screen's cameras and then for those
 * with a texture target. For a camera, Collect sorts the visible meshes into batches over one
 * instance array, DrawOpaque uploads that array, and DrawShellsAndTransparent draws from the same
 * upload. Sprites follow, then the overlay hook. The collecting vectors are members reused by each
 * camera, so one camera has to be finished before the next starts.
 */
#include "engine/app/windowed/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Red goes into the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order the normalized byte attribute reads. Opaque red becomes 0xFF0000FF.
uint32_t Pack(Color c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

Vector3 Vec(const glm::vec3& v) {
    return Vector3(v);
}

// Calls fn(mesh, model matrix, material, colour) for every mesh a renderer draws.
template <class Fn>
void ForEachMesh(const Renderer& renderer, std::vector<Matrix4x4>& parts, Fn fn) {
    // A MeshRenderer yields one mesh with the material of slot 0, a SkinnedMeshRenderer one
    // primitive for each part, and other renderers nothing. `parts` is scratch space that is
    // overwritten for each skinned renderer.
    if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer)) {
        const Mesh* mesh = meshRenderer->mesh.get();
        if (mesh == nullptr) return;
        const Material* material = meshRenderer->MaterialForDrawing(0);
        fn(mesh, meshRenderer->transform().localToWorldMatrix().m, material,
           material ? material->color() : Color::white());
        return;
    }
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    if (skinned == nullptr || !skinned->sharedMesh) return;
    const SkinnedMesh& shared = *skinned->sharedMesh;
    skinned->PartMatrices(parts);
    for (size_t i = 0; i < parts.size(); ++i) {
        const SkinnedPart& part = shared.parts[i];
        const Material* material = skinned->MaterialForDrawing(part.materialSlot);
        Color color = Color::white();
        if (material != nullptr) {
            // The part's own colour property wins over the material's main colour; a part without
            // a material is white.
            color = material->HasProperty(part.colorProperty)
                        ? material->GetColor(part.colorProperty)
                        : material->color();
        }
        fn(Mesh::Primitive(part.primitive), parts[i].m, material, color);
    }
}

// The model matrix of a shell `width` larger than the mesh on every side.
glm::mat4 ShellMatrix(const glm::mat4& model, const Mesh& mesh, float width) {
    // The length of a matrix column times the mesh size is the extent along that axis after
    // scaling. An extent of 2 with width 0.1 gives the factor 1 + 0.2 / 2 = 1.1, so the shell is
    // 2.2 long, 0.1 more at each end.
    Vector3 size = mesh.bounds().size();
    glm::vec3 factor(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        float extent = glm::length(glm::vec3(model[axis])) * size[axis];
        // A flat axis keeps factor 1, which avoids dividing by zero.
        if (extent > 1e-4f) factor[axis] = 1.0f + 2.0f * width / extent;
    }
    glm::mat4 hull = model;
    for (int axis = 0; axis < 3; ++axis)
        hull[axis] *= factor[axis];
    return hull;
}

}  // namespace

GlRenderer::GlRenderer(bool gles) : gles_(gles) {
    std::string error;
    // The chain stops at the first program that fails, and the objects below are then not created.
    if (!lit_.Build(ShaderSources::Get("lit"), gles, error) ||
        !litTextured_.Build(ShaderSources::Get("lit_textured"), gles, error) ||
        !sprite_.Build(ShaderSources::Get("sprite"), gles, error) ||
        !sky_.Build(ShaderSources::Get("sky"), gles, error)) {
        error_ = error.empty() ? "shader build failed" : error;
        return;
    }
    // This vertex array gets no attributes; it exists because a draw call needs one bound, and
    // DrawSky draws three vertices without any buffer.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
}

// [SECTION] cameras

void GlRenderer::Render(RenderSystem& system, int screenWidth, int screenHeight,
                        const OverlayHook& overlay, float sceneScale) {
    if (++frames_ % 120 == 0) resources_.Sweep();
    ahead_.reset();
    // A 1280 x 720 screen at scale 0.5 gives 640 x 360. The lower bound of 1 keeps a tiny window
    // from producing an empty target.
    int width = std::max(1, static_cast<int>(std::lround(screenWidth * sceneScale)));
    int height = std::max(1, static_cast<int>(std::lround(screenHeight * sceneScale)));
    // Unless both sides shrink, the scene goes directly to the window at full size and ahead_
    // stays empty, so a following RenderAhead does nothing.
    if (width >= screenWidth || height >= screenHeight) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawViews(system, {screenWidth, screenHeight, 1.0f}, overlay);
        return;
    }
    View view{width, height, static_cast<float>(width) / static_cast<float>(screenWidth)};
    // A picture that is ready at this size, such as one drawn by RenderAhead, is only presented;
    // the scene is not drawn a second time.
    if (!sceneTarget_.Ready(width, height)) {
        sceneTarget_.Bind(width, height);
        DrawViews(system, view, overlay);
        sceneTarget_.Flip();
    }
    sceneTarget_.PresentTo(screenWidth, screenHeight);
    // Remembers the size and scale with which RenderAhead may draw the next picture.
    ahead_ = view;
}

void GlRenderer::RenderNoView(int screenWidth, int screenHeight) {
    // Dropping both the planned view and the target's picture keeps an old scene from being shown
    // after a stretch without a view.
    ahead_.reset();
    sceneTarget_.Forget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ClearTarget(screenWidth, screenHeight);
}

void GlRenderer::RenderAhead(RenderSystem& system, const OverlayHook& overlay) {
    if (!ahead_) return;
    sceneTarget_.Bind(ahead_->width, ahead_->height);
    DrawViews(system, *ahead_, overlay);
    sceneTarget_.Flip();
    // Hands the commands to the driver now, so that it can work on them while the program goes on.
    glFlush();
    // One Render permits one picture ahead; a second call returns at once.
    ahead_.reset();
}

void GlRenderer::DrawViews(RenderSystem& system, const View& view, const OverlayHook& overlay) {
    // Counts over all cameras of one pass. When Render only presents a finished picture, the
    // number from the pass that drew it remains.
    drawCalls_ = 0;
    std::vector<Camera*> cameras = Camera::allCameras();
    RenderScreenCameras(cameras, system, view.width, view.height, view.pixelScale, overlay);
    // Texture targets come after the screen's cameras, which show what they drew a frame
    // earlier: drawn first, the screen's pass waited for the software rasterizer to finish the
    // texture it samples (the X-ray tablet's view, bench/RESULTS.md).
    for (Camera* camera : cameras) {
        if (!camera->targetTexture) continue;
        const GlResources::TextureBuffers& target = resources_.TargetOf(*camera->targetTexture);
        // Framebuffer 0 is the window itself, so drawing on would paint this camera over the
        // screen.
        if (target.framebuffer == 0) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        RenderCamera(*camera, system, overlay);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::ClearTarget(int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys both the scissor box and the depth mask, so leftovers from an earlier pass
    // would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::RenderScreenCameras(const std::vector<Camera*>& cameras, RenderSystem& system,
                                     int width, int height, float pixelScale,
                                     const OverlayHook& overlay) {
    ClearTarget(width, height);
    for (Camera* camera : cameras) {
        if (!camera->targetTexture) RenderCamera(*camera, system, overlay, pixelScale);
    }
}

void GlRenderer::RenderCamera(Camera& camera, RenderSystem& system, const OverlayHook& overlay,
                              float pixelScale) {
    const RenderSettings& settings = system.settings;
    Vector2 origin = camera.pixelOrigin();
    // The camera's rectangle is in full-size pixels, while the target may be smaller: an origin of
    // 640 at scale 0.5 becomes 320.
    auto scaled = [pixelScale](float pixels) {
        return static_cast<GLint>(std::lround(pixels * pixelScale));
    };
    GLint x = scaled(origin.x), y = scaled(origin.y);
    GLsizei w = scaled(float(camera.pixelWidth())), h = scaled(float(camera.pixelHeight()));
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor box does; it keeps a camera covering
    // part of the screen from wiping what others drew.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            // Below the horizon the sky is its horizon colour: cleared to that, it needs drawing
            // above the horizon only, after the opaque meshes.
            Color c = settings.skyHorizonColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor: {
            Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glm::mat4 viewProjection = camera.viewProjectionMatrix();
    // Has to come before Collect, whose visibility tests read these planes.
    SetFrustum(viewProjection);
    Collect(camera, system);
    DrawOpaque(camera, settings, viewProjection);
    // Drawn behind everything opaque, the sky only shades the pixels nothing covers.
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, settings, {x, y, w, h});
    DrawShellsAndTransparent();
    // Sprites blend over what is already there and write no depth, so they have to follow the
    // meshes and the sky.
    CollectSprites(camera, system);
    DrawSprites(camera, settings, viewProjection);
    if (overlay) overlay(camera, viewProjection);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawSky(const Camera& camera, const RenderSettings& settings,
                         const glm::ivec4& viewport) {
    // Where the horizon crosses the view, so that the gradient stays level as the view tilts.
    Vector3 forward = camera.transform().forward();
    Vector3 level{forward.x, 0.0f, forward.z};
    float horizon = 0.5f;
    if (level.sqrMagnitude() > 1e-6f) {
        // A point 1000 units ahead at eye height stands in for the horizon. Its viewport y is 0 at
        // the bottom edge and 1 at the top; the clamp still allows it to lie outside the view.
        Vector3 far = camera.transform().position() + level.normalized() * 1000.0f;
        horizon = std::clamp(camera.WorldToViewportPoint(far).y, -1.0f, 2.0f);
    } else {
        // Looking straight up or down leaves no level direction. Upwards, -1 puts the horizon
        // below the view and the sky fills it; downwards, 2 puts it above and nothing is drawn.
        horizon = forward.y > 0.0f ? -1.0f : 2.0f;
    }
    // Rows under the horizon already have the clear colour: with the horizon at 0.5 in a viewport
    // 600 high, the lower 300 rows are left out.
    int below = std::clamp(static_cast<int>(std::floor(horizon * static_cast<float>(viewport.w))),
                           0, viewport.w);
    if (below == viewport.w) return;
    glScissor(viewport.x, viewport.y + below, viewport.z, viewport.w - below);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky_.Use();
    glUniform3fv(sky_.Uniform("u_skyTop"), 1, glm::value_ptr(Rgb(settings.skyTopColor)));
    glUniform3fv(sky_.Uniform("u_skyHorizon"), 1, glm::value_ptr(Rgb(settings.skyHorizonColor)));
    glUniform1f(sky_.Uniform("u_horizon"), horizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    // Puts back the camera's full rectangle, which the later passes and the overlay draw within.
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
}

// [SECTION] meshes

void GlRenderer::Collect(const Camera& camera, RenderSystem& system) {
    opaqueItems_.clear();
    transparentItems_.clear();
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    hulls_.clear();
    for (Renderer* renderer : system.renderers.Items()) {
        if (camera.DrawsLayer(renderer->gameObject().layer())) CollectRenderer(*renderer, camera);
    }
    // One batch per mesh and texture, near instances first, and the batches with the nearest
    // instance first: what is drawn early hides what lies behind it from the pixel shader.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        // The order of the pointers means nothing by itself; it only brings equal meshes together
        // so that they can share a draw call.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.distance < b.distance;
    });
    // Runs parallel to the start of instances_, index for index, because the opaque instances are
    // added there first. Nearest relies on this.
    opaqueDistances_.clear();
    for (const Item& item : opaqueItems_) {
        opaqueDistances_.push_back(item.distance);
        if (opaque_.empty() || opaque_.back().mesh != item.mesh ||
            opaque_.back().texture != item.texture) {
            opaque_.push_back({item.mesh, item.texture, instances_.size(), 0});
        }
        instances_.push_back(item.instance);
        ++opaque_.back().count;
    }
    // Only the batches move. Each keeps its `first` index, so the instances it refers to stay
    // where they are.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [this](const Batch& a, const Batch& b) { return Nearest(a) < Nearest(b); });
    // Blending needs the farthest first. Each transparent item also gets a batch of its own, since
    // merging equal meshes would disturb that order.
    std::sort(transparentItems_.begin(), transparentItems_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (const Item& item : transparentItems_) {
        transparent_.push_back({item.mesh, item.texture, instances_.size(), 1});
        instances_.push_back(item.instance);
    }
    // Outline instances are appended to the same array, so this has to happen before DrawOpaque
    // uploads it.
    CollectOutlines(camera, system);
}

void GlRenderer::CollectRenderer(const Renderer& renderer, const Camera& camera) {
    ForEachMesh(renderer, partMatrices_,
                [&](const Mesh* mesh, const glm::mat4& model, const Material* material,
                    Color color) { AddItem(mesh, model, material, color, camera); });
}

void GlRenderer::SetFrustum(const glm::mat4& viewProjection) {
    // A point is inside the view when each clip coordinate lies between -w and w, so the fourth
    // row plus or minus another row gives a plane in world space. glm indexes by column, hence the
    // transpose.
    glm::mat4 rows = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        frustum_[i * 2] = rows[3] + rows[i];
        frustum_[i * 2 + 1] = rows[3] - rows[i];
    }
    // With normals of length 1, the dot product in Visible is a distance in world units that can
    // be compared with a radius.
    for (glm::vec4& plane : frustum_)
        plane /= glm::length(glm::vec3(plane));
}

GlRenderer::Sphere GlRenderer::BoundingSphere(const Mesh& mesh, const glm::mat4& model) {
    glm::vec3 center(model * glm::vec4(mesh.bounds().center.glm(), 1.0f));
    // The largest axis scale keeps the sphere around the mesh when the scaling is uneven: scales
    // of 1, 2 and 1 use 2.
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    return {center, scale * mesh.bounds().extents.magnitude()};
}

bool GlRenderer::Visible(const Sphere& sphere) const {
    for (const glm::vec4& plane : frustum_) {
        // Only a sphere wholly behind one plane is rejected. One just outside a corner of the view
        // may pass, which costs a draw but does not lose a visible mesh.
        if (glm::dot(glm::vec3(plane), sphere.center) + plane.w < -sphere.radius) return false;
    }
    return true;
}

// Round shapes that cover few pixels are drawn with fewer triangles: software rendering pays
// for every vertex and every small triangle's partly covered pixel blocks. Each level holds
// the outline within about a pixel of the true circle.
const Mesh* GlRenderer::Detailed(const Mesh* mesh, const Sphere& sphere,
                                 const Camera& camera) const {
    const Mesh* coarsest = Mesh::AtDetail(mesh, Mesh::kDetailLevels - 1);
    if (coarsest == nullptr || coarsest == mesh) return mesh;  // not built-in, or flat-sided
    float distance = glm::length(sphere.center - camera.transform().position().glm());
    // With the camera inside the sphere its size on screen means nothing, so full detail is kept.
    if (distance <= sphere.radius) return mesh;
    // Half the height of the view at the mesh's distance, in world units. A 60 degree field of
    // view at distance 10 gives about 5.77, so a radius of 1 in a camera 600 pixels high covers
    // 600 / 2 / 5.77, about 52 pixels.
    float halfHeight = camera.orthographic
                           ? camera.orthographicSize
                           : distance * std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    float pixels = sphere.radius / halfHeight * static_cast<float>(camera.pixelHeight()) * 0.5f;
    int level = 0;
    // Moves to a coarser mesh while the radius is under the current level's threshold, stopping at
    // the last level, for which no threshold is read.
    while (level < Mesh::kDetailLevels - 1 && pixels < kDetailAbovePixels[level])
        ++level;
    return Mesh::AtDetail(mesh, level);
}

void GlRenderer::AddItem(const Mesh* mesh, const glm::mat4& model, const Material* material,
                         Color color, const Camera& camera) {
    // Tested before the alpha of opaque materials is set to 1, so a colour with almost no alpha
    // hides an opaque mesh as well.
    if (color.a <= 0.001f) return;
    Sphere sphere = BoundingSphere(*mesh, model);
    if (!Visible(sphere)) return;
    // The sphere comes from the original mesh. The swap has to happen before the item is built,
    // because batches are grouped by the mesh actually drawn.
    mesh = Detailed(mesh, sphere, camera);
    bool transparent = material != nullptr && material->transparent();
    if (!transparent) color.a = 1.0f;
    Color emission = material != nullptr ? material->GetColor(Material::kEmission) : Color::clear();
    bool unlit = material != nullptr && material->shading == MaterialShading::Unlit;
    Texture* texture = material != nullptr ? material->mainTexture() : nullptr;
    // The fourth emission component carries no colour: 1 marks the instance as unlit, 0 as lit.
    Item item{mesh,
              texture != nullptr ? resources_.TextureOf(*texture) : 0,
              {model,
               {color.r, color.g, color.b, color.a},
               {emission.r, emission.g, emission.b, unlit ? 1.0f : 0.0f}},
              0.0f};
    if (transparent) {
        // Transparent items are ordered by the distance to their origin, the translation column of
        // the matrix, and not to the centre of their bounds.
        item.distance = Vector3::Distance(Vec(glm::vec3(model[3])), camera.transform().position());
        transparentItems_.push_back(item);
        return;
    }
    // To the centre: what stands in front (the counter, a visitor) goes before the floor and
    // walls it hides, so the pixels behind fail the depth test before they are shaded.
    item.distance = glm::length(sphere.center - camera.transform().position().glm());
    opaqueItems_.push_back(item);
}

void GlRenderer::CollectOutlines(const Camera& camera, RenderSystem& system) {
    for (Outline* outline : system.outlines.Items()) {
        for (Renderer* renderer : outline->GetComponentsInChildren<Renderer>()) {
            if (!renderer->enabled() || !camera.DrawsLayer(renderer->gameObject().layer()))
                continue;
            ForEachMesh(*renderer, partMatrices_,
                        [&](const Mesh* mesh, const glm::mat4& model, const Material*, Color) {
                            // Adds one hull and its instance together, so the size of instances_
                            // before the push is the index the hull needs. The trailing 1 marks
                            // the instance as unlit, giving a plain colour.
                            auto add = [&](const glm::mat4& m, Color c, HullPass pass) {
                                if (c.a <= 0.001f) return;
                                hulls_.push_back({mesh, instances_.size(), pass});
                                instances_.push_back({m, {c.r, c.g, c.b, c.a}, {0, 0, 0, 1}});
                            };
                            if (outline->outlinePass) {
                                // The outline uses an enlarged matrix and so shows around the
                                // object, while the fills below reuse the model matrix and cover
                                // exactly its shape.
                                glm::mat4 hull = ShellMatrix(model, *mesh, outline->width);
                                add(hull, outline->outlineColor, HullPass::Outline);
                                if (outline->renderStyle == OutlineRenderStyle::FrontBack)
                                    add(hull, outline->backColor, HullPass::Back);
                            }
                            if (outline->frontFill)
                                add(model, outline->frontFillColor, HullPass::FrontFill);
                            if (outline->backFill)
                                add(model, outline->backFillColor, HullPass::BackFill);
                        });
        }
    }
}

void GlRenderer::SetFrameUniforms(GlProgram& program, const Camera& camera,
                                  const RenderSettings& settings, const glm::mat4& viewProjection) {
    // Uniform values belong to a program, so the lit and the textured program each have to receive
    // this set for every camera.
    program.Use();
    Vector3 eye = camera.transform().position();
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3f(program.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
    // Without a main light the colour is black, but the shader still gets a direction of length 1.
    Vector3 direction = Vector3{0.35f, -0.8f, 0.5f}.normalized();
    Color light = Color::black();
    if (const Light* main = Light::Main()) {
        direction = main->transform().forward();
        light = main->color * main->intensity;
    }
    glUniform3f(program.Uniform("u_lightDirection"), direction.x, direction.y, direction.z);
    glUniform3fv(program.Uniform("u_lightColor"), 1, glm::value_ptr(Rgb(light)));
    glUniform3fv(program.Uniform("u_ambientSky"), 1, glm::value_ptr(Rgb(settings.ambientSkyColor)));
    glUniform3fv(program.Uniform("u_rimColor"), 1, glm::value_ptr(Rgb(settings.rimColor)));
    glUniform3fv(program.Uniform("u_ambientGround"), 1,
                 glm::value_ptr(Rgb(settings.ambientGroundColor)));
    if (settings.fog) {
        glUniform2f(program.Uniform("u_fogRange"), settings.fogStartDistance,
                    settings.fogEndDistance);
    } else {
        // Without fog the range starts a billion units away, beyond any ordinary scene, so the
        // shader needs no separate switch.
        glUniform2f(program.Uniform("u_fogRange"), 1e9f, 2e9f);
    }
    glUniform3fv(program.Uniform("u_fogColor"), 1, glm::value_ptr(Rgb(settings.fogColor)));
    glUniform1f(program.Uniform("u_flat"), 0.0f);
    glUniform1i(program.Uniform("u_texture"), 0);
}

void GlRenderer::DrawBatch(const Batch& batch) {
    const GlResources::MeshBuffers& buffers = resources_.MeshOf(*batch.mesh);
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, resources_.instanceBuffer());
    // OpenGL ES 3.0 has no base instance, so the instance attributes are pointed at the batch's
    // first element instead: first = 5 skips five InstanceData. The instance buffer has to be
    // bound before this, as the pointers record it.
    GlResources::PointInstances(batch.first * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                            batch.count);
    ++drawCalls_;
}

float GlRenderer::Nearest(const Batch& batch) const {
    // Instances within an opaque batch are sorted by distance, so the first is the nearest. This
    // holds for opaque batches only, as opaqueDistances_ has no entries for the others.
    return batch.count > 0 ? opaqueDistances_[batch.first] : 0.0f;
}

void GlRenderer::UseFor(GLuint texture) {
    GlProgram* wanted = texture != 0 ? &litTextured_ : &lit_;
    // Skips the program switch when current_ already names the wanted one, so current_ has to
    // match the program really in use.
    if (wanted != current_) {
        wanted->Use();
        current_ = wanted;
    }
    if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::DrawOpaque(const Camera& camera, const RenderSettings& settings,
                            const glm::mat4& viewProjection) {
    // Transparent items and hulls are in this array too, so when it is empty
    // DrawShellsAndTransparent has nothing to draw either.
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, resources_.instanceBuffer());
    // One upload serves the opaque, transparent and outline draws of this camera; nothing may be
    // added to instances_ after it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
    SetFrameUniforms(litTextured_, camera, settings, viewProjection);
    // SetFrameUniforms leaves its program in use, so lit_ comes last to agree with current_ on the
    // next line.
    SetFrameUniforms(lit_, camera, settings, viewProjection);
    current_ = &lit_;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    for (const Batch& batch : opaque_) {
        UseFor(batch.texture);
        DrawBatch(batch);
    }
}

void GlRenderer::DrawShellsAndTransparent() {
    if (hulls_.empty() && transparent_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // These surfaces are tested against the opaque depth but write none, so they do not cut holes
    // into one another.
    glDepthMask(GL_FALSE);
    // DrawSky may have left its own program in use while current_ still names a mesh program, and
    // UseFor would then skip the switch. current_ is set by now, because any hull or transparent
    // item also made DrawOpaque run past its early return.
    current_->Use();
    UseFor(0);
    for (const Hull& hull : hulls_) {
        bool shell = hull.pass == HullPass::Outline || hull.pass == HullPass::Back;
        // For an enlarged shell the front faces are culled, so that only its far side shows, as a
        // rim around the object; fills draw their front faces.
        glCullFace(shell ? GL_FRONT : GL_BACK);
        bool hidden = hull.pass == HullPass::Back || hull.pass == HullPass::BackFill;
        // GL_GREATER passes only where something nearer has been drawn, so the Back and BackFill
        // passes show the object through what covers it.
        glDepthFunc(hidden ? GL_GREATER : GL_LEQUAL);
        DrawBatch({hull.mesh, 0, hull.instance, 1});
    }
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    for (const Batch& batch : transparent_) {
        UseFor(batch.texture);
        DrawBatch(batch);
    }
    glDepthMask(GL_TRUE);
}

// [SECTION] particles, lines and decals

void GlRenderer::BeginSpriteBatch(GLuint texture, bool additive, bool decal) {
    // Only the last batch is compared. Joining an earlier one with the same state would change the
    // drawing order.
    if (!spriteBatches_.empty()) {
        const SpriteBatch& last = spriteBatches_.back();
        if (last.texture == texture && last.additive == additive && last.decal == decal) return;
    }
    spriteBatches_.push_back({texture, additive, decal, spriteVertices_.size(), 0});
}

void GlRenderer::AddQuad(Vector3 center, Vector3 right, Vector3 up, uint32_t color, bool flipU) {
    // `right` and `up` are half the quad's sides. The two triangles share the diagonal from corner
    // 0 to corner 2, and the vertices count towards the last batch, so BeginSpriteBatch has to be
    // called first.
    Vector3 corners[4] = {center - right - up, center + right - up, center + right + up,
                          center - right + up};
    float u0 = flipU ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float uvs[4][2] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        Vector3 p = corners[index];
        spriteVertices_.push_back({p.x, p.y, p.z, uvs[index][0], uvs[index][1], color});
    }
    spriteBatches_.back().count += 6;
}

void GlRenderer::CollectSprites(const Camera& camera, RenderSystem& system) {
    // The order of collecting is the order of drawing: shadows, then decals, particles and lines.
    spriteVertices_.clear();
    spriteBatches_.clear();
    const Transform& view = camera.transform();
    Vector3 eye = view.position(), viewRight = view.right(), viewUp = view.up();

    for (BlobShadow* shadow : system.shadows.Items()) {
        if (!camera.DrawsLayer(shadow->gameObject().layer())) continue;
        Color color = shadow->color;
        color.a = shadow->Opacity();
        if (color.a <= 0.001f) continue;
        Vector3 at = shadow->transform().position();
        float r = shadow->SpreadRadius();
        BeginSpriteBatch(resources_.softDot(), false, true);
        // The quad lies flat along the world axes, and the small lift keeps it from sharing the
        // ground's depth.
        AddQuad({at.x, shadow->groundHeight + 0.003f, at.z}, Vector3::right() * r,
                Vector3::forward() * r, Pack(color));
    }

    for (Renderer* renderer : system.renderers.Items()) {
        if (renderer->decals().empty() || !camera.DrawsLayer(renderer->gameObject().layer()))
            continue;
        for (const DecalMark& mark : renderer->decals()) {
            const Transform* anchor = mark.anchor.get();
            if (anchor == nullptr) continue;
            Quaternion rotation = anchor->rotation() * mark.localRotation;
            Vector3 forward = rotation * Vector3::forward();
            // Moves the mark slightly against its forward direction, out of the surface it lies
            // on.
            Vector3 center = anchor->TransformPoint(mark.localPosition) - forward * 0.004f;
            float half = mark.size * 0.5f;
            // The turn comes from the seed, so a mark looks the same in every frame: a seed of 725
            // gives 5 degrees.
            float turn = static_cast<float>(mark.seed % 360);
            Quaternion spun = rotation * Quaternion::AngleAxis(turn, Vector3::forward());
            Texture* texture = mark.texture.get();
            BeginSpriteBatch(texture ? resources_.TextureOf(*texture) : resources_.stamp(), false,
                             true);
            Color color = mark.color;
            color.a *= Mathf::Clamp01(mark.pressure);
            // Seen from outside the surface (against forward), so mirror u to keep text readable.
            AddQuad(center, spun * Vector3::right() * half, spun * Vector3::up() * half,
                    Pack(color), true);
        }
    }

    for (ParticleSystem* system2 : system.particleSystems.Items()) {
        if (system2->particleCount() == 0 || !camera.DrawsLayer(system2->gameObject().layer()))
            continue;
        const ParticleSystem& effect = *system2;
        GLuint texture =
            effect.look == ParticleLook::Square ? resources_.white() : resources_.softDot();
        BeginSpriteBatch(texture, effect.blend == ParticleBlend::Additive, false);
        const Transform& space = effect.transform();
        // Particles grow and shrink with their effect's object, like a spawned half-size copy.
        Vector3 lossy = space.lossyScale();
        // The mean of the three axis scales without their signs, so mirroring does not shrink
        // particles: scales of 1, 1 and 4 give 2.
        float effectScale = (std::fabs(lossy.x) + std::fabs(lossy.y) + std::fabs(lossy.z)) / 3.0f;
        for (const Particle& p : effect.particles()) {
            float t = p.age / p.lifetime;
            // endColor and endSize are factors on the particle's own values. With size 2, endSize
            // 0 and a quarter of the lifetime gone, the size is 2 * 0.75 = 1.5 before effectScale.
            Color end = p.color * effect.endColor;
            Color color = Color::LerpUnclamped(p.color, end, t);
            float size = p.size * effectScale * Mathf::LerpUnclamped(1.0f, effect.endSize, t);
            Vector3 position = effect.worldSpace ? p.position : space.TransformPoint(p.position);
            Vector3 velocity =
                effect.worldSpace ? p.velocity : space.TransformDirection(p.velocity);
            float radians = p.rotation * Mathf::Deg2Rad;
            // Turns the camera's right and up axes by the particle's rotation, so the quad always
            // faces the camera.
            Vector3 r = viewRight * std::cos(radians) + viewUp * std::sin(radians);
            Vector3 u = viewUp * std::cos(radians) - viewRight * std::sin(radians);
            switch (effect.look) {
                case ParticleLook::Soft:
                    AddQuad(position, r * (size * 0.5f), u * (size * 0.5f), Pack(color));
                    break;
                case ParticleLook::Square:
                    // Half as high as it is wide.
                    AddQuad(position, r * (size * 0.5f), u * (size * 0.25f), Pack(color));
                    break;
                case ParticleLook::Streak: {
                    Vector3 toEye = (eye - position).normalized();
                    // Removes the part of the velocity that points at the eye, leaving the motion
                    // seen on screen. A particle flying straight at the camera has almost none,
                    // hence the plain quad below in place of a division by nearly zero.
                    Vector3 across = velocity - toEye * Vector3::Dot(velocity, toEye);
                    float speed = across.magnitude();
                    if (speed < 1e-3f) {
                        AddQuad(position, r * (size * 0.5f), u * (size * 0.5f), Pack(color));
                        break;
                    }
                    Vector3 axis = across / speed;
                    Vector3 side = Vector3::Cross(axis, toEye).normalized();
                    // The streak grows with speed: at 10 units a second each end reaches 0.2
                    // further out.
                    AddQuad(position, axis * (size * 0.5f + speed * 0.02f), side * (size * 0.5f),
                            Pack(color));
                    break;
                }
            }
        }
    }

    for (LineRenderer* line : system.lines.Items()) {
        if (!camera.DrawsLayer(line->gameObject().layer())) continue;
        std::vector<Vector3> points = line->WorldPositions();
        if (points.size() < 2) continue;
        // Repeating the first point closes the line. The repeat counts as the last point, so the
        // end width and colour are reached there.
        if (line->loop) points.push_back(points.front());
        BeginSpriteBatch(resources_.white(), false, false);
        size_t n = points.size();
        std::vector<Vector3> sides(n);
        std::vector<uint32_t> colors(n);
        for (size_t i = 0; i < n; ++i) {
            // At least two points remain here, so n - 1 is not 0.
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // An inner point takes its direction from both neighbours, the first and last from the
            // only one they have.
            Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
            Vector3 toEye = eye - points[i];
            Vector3 side = Vector3::Cross(tangent, toEye).normalized();
            // A normalized side has length 1, so a small value means there was no direction to
            // find, as when the line runs straight at the eye; the camera's up axis is used
            // instead.
            if (side.sqrMagnitude() < 0.5f) side = viewUp;
            sides[i] = side * (Mathf::LerpUnclamped(line->startWidth, line->endWidth, t) * 0.5f);
            colors[i] = Pack(Color::LerpUnclamped(line->startColor, line->endColor, t));
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            // Both segments that meet at a point use the same side vector there, so the ribbon has
            // no gap at the joint.
            Vector3 a = points[i] - sides[i], b = points[i] + sides[i];
            Vector3 c = points[i + 1] + sides[i + 1], d = points[i + 1] - sides[i + 1];
            const Vector3 corners[6] = {a, b, c, a, c, d};
            const uint32_t tint[6] = {colors[i], colors[i],     colors[i + 1],
                                      colors[i], colors[i + 1], colors[i + 1]};
            for (int k = 0; k < 6; ++k)
                spriteVertices_.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, 0.5f, 0.5f, tint[k]});
            spriteBatches_.back().count += 6;
        }
    }
}

void GlRenderer::DrawSprites(const Camera& camera, const RenderSettings& settings,
                             const glm::mat4& viewProjection) {
    if (spriteVertices_.empty()) return;
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(SpriteVertex)),
                 spriteVertices_.data(), GL_STREAM_DRAW);
    sprite_.Use();
    Vector3 eye = camera.transform().position();
    glUniformMatrix4fv(sprite_.Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3f(sprite_.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
    if (settings.fog) {
        glUniform2f(sprite_.Uniform("u_fogRange"), settings.fogStartDistance,
                    settings.fogEndDistance);
    } else {
        glUniform2f(sprite_.Uniform("u_fogRange"), 1e9f, 2e9f);
    }
    glUniform1i(sprite_.Uniform("u_texture"), 0);
    glUniform1f(sprite_.Uniform("u_fogAmount"), 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Sprites are hidden by nearer meshes but write no depth, so overlapping ones blend instead of
    // cutting each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const SpriteBatch& batch : spriteBatches_) {
        if (batch.count == 0) continue;
        // Additive batches keep the whole background and add to it; the others cover it in
        // proportion to their alpha.
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Added light fades to nothing in the fog; painted colour fades to the fog.
        Color fog = batch.additive ? Color::black() : settings.fogColor;
        glUniform3f(sprite_.Uniform("u_fogColor"), fog.r, fog.g, fog.b);
        if (batch.decal) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // The negative offset pulls decals towards the viewer in depth only, so they win the
            // depth test against the surface they lie on.
            glPolygonOffset(-1.0f, -4.0f);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), batch.count);
        ++drawCalls_;
        if (batch.decal) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDepthMask(GL_TRUE);
    // Additive batches change the blend function, so the usual one is put back for whatever draws
    // next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
