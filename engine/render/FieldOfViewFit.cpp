/*
 * Each frame, after the camera's own angle has been read once in Awake, LateUpdate turns the
 * screen's shape into a vertical field of view and writes it to the camera.
 */
#include "engine/render/FieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

float FieldOfViewFit::VerticalFor(float baseVertical, float aspect, float minHorizontal,
                                  float maxVertical) {
    float halfWidth = std::tan(minHorizontal * 0.5f * Mathf::Deg2Rad);
    float needed = 2.0f * std::atan(halfWidth / std::max(aspect, 0.01f)) * Mathf::Rad2Deg;
    // With a base of 60, a minimum of 80 and a maximum of 96, aspect 1 gives 80, 16:9 needs about
    // 50 and stays at 60, and 9:16 needs about 112 and stops at 96. The inner max keeps the upper
    // bound from falling below the lower one, which clamp requires.
    return std::clamp(needed, baseVertical, std::max(baseVertical, maxVertical));
}

void FieldOfViewFit::Awake() {
    // Read once, because LateUpdate overwrites the camera's value and could not find its way back
    // from it.
    if (const Camera* camera = GetComponent<Camera>()) baseFov_ = camera->fieldOfView;
}

void FieldOfViewFit::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) return;
    float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
    camera->fieldOfView = VerticalFor(baseFov_, aspect, minHorizontalFov, maxVerticalFov);
}

}  // namespace engine
