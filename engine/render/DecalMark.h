#pragma once

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

// One mark painted onto a renderer. It is held in the space of `anchor` (the renderer's own
// transform, or the bone nearest the point for a skinned mesh) so it moves with the surface.
// Its forward axis points into the surface.
struct DecalMark {
    Ref<Transform> anchor;
    Vector3 localPosition;
    Quaternion localRotation;
    float size = 0.2f;
    Color color = Color::white();
    Ref<Texture> texture;  // null: the built-in round stamp
    int priority = 0;
    float pressure = 1.0f;
    int seed = 0;
    int lastFrame = -1;  // -1: kept until cleared; otherwise shown until this frame ends

    bool permanent() const { return lastFrame < 0; }
};

}  // namespace engine
