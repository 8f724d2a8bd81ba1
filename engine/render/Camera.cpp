/*
 * Turns a camera's transform and lens settings into matrices, and uses them to map points between
 * world, viewport and screen. Screen conversions wrap the viewport ones, adding or removing the
 * pixel origin and size of the drawn part. Enabled cameras register with the render system, and
 * that list is what main and allCameras search.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* onScreen = nullptr;
    // The list is sorted by depth, so the first match of each kind has the lowest depth.
    for (Camera* camera : allCameras()) {
        if (tagged == nullptr && camera->gameObject().CompareTag("MainCamera")) tagged = camera;
        if (onScreen == nullptr && !camera->targetTexture) onScreen = camera;
    }
    return tagged != nullptr ? tagged : onScreen;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* system = RenderSystem::Find();
    if (system == nullptr) return {};
    // Sorts a copy, leaving the render system's own list in its order.
    std::vector<Camera*> cameras = system->cameras.Items();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

int Camera::pixelWidth() const {
    int full = targetTexture ? targetTexture->width() : Screen::width();
    // At least one pixel, so that aspect() never divides by zero, even for an empty rect.
    return std::max(1, static_cast<int>(full * rect.width));
}

int Camera::pixelHeight() const {
    int full = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(full * rect.height));
}

Vector2 Camera::pixelOrigin() const {
    float fullWidth = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float fullHeight =
        static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    return {rect.x * fullWidth, rect.y * fullHeight};
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Without scale: a scaled parent must not squash the view.
    return glm::affineInverse(Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).m);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        // Left-handed because the camera looks along +Z; NO means clip depth runs from -1 to 1,
        // which ViewportPointToRay relies on.
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane,
                                 farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world.glm(), 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // Keeps the division finite for points level with the camera. A point behind a perspective
    // camera keeps its negative w and comes out mirrored, so callers must check that z is
    // positive.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 origin = pixelOrigin();
    return {origin.x + v.x * pixelWidth(), origin.y + v.y * pixelHeight(), v.z};
}

// Unprojects the same viewport position on the near plane (depth -1) and the far plane (depth 1)
// and joins them. The ray therefore starts on the near plane, not at the camera.
ViewRay Camera::ViewportPointToRay(Vector2 viewport) const {
    glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    glm::vec2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    Vector3 a(glm::vec3(nearPoint) / nearPoint.w);
    Vector3 b(glm::vec3(farPoint) / farPoint.w);
    return {a, (b - a).normalized()};
}

ViewRay Camera::ScreenPointToRay(Vector2 screen) const {
    Vector2 origin = pixelOrigin();
    return ViewportPointToRay({(screen.x - origin.x) / static_cast<float>(pixelWidth()),
                               (screen.y - origin.y) / static_cast<float>(pixelHeight())});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    ViewRay ray = ScreenPointToRay({screen.x, screen.y});
    Vector3 forward = transform().forward();
    // Orthographic rays run parallel to forward and start on the near plane, so that distance is
    // already covered: z = 10 with a near plane of 0.1 moves 9.9.
    if (orthographic) return ray.origin + forward * (screen.z - nearClipPlane);
    float along = Vector3::Dot(ray.direction, forward);
    // z is measured along forward, while a slanted ray is longer. At 60 degrees off the axis the
    // dot product is 0.5, so z = 10 needs 20 along the ray.
    return transform().position() + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

void Camera::OnEnable() {
    RenderSystem::Current().cameras.Add(this);
}

void Camera::OnDisable() {
    // Find() may give null here, when there is no render system left to unregister from.
    if (RenderSystem* system = RenderSystem::Find()) system->cameras.Remove(this);
}

}  // namespace engine
