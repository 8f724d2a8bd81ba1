#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// Paints marks (a stamp, a splat) onto paintable renderers. A mark is laid on the paintable
// renderer whose surface is nearest to the point, within `reach`, and follows that renderer (for
// a skinned mesh, the bone under the mark).
class DecalPainter : public Component {
public:
    Ref<Texture> texture;  // null: the built-in round stamp
    Color color = Color::white();
    float size = 0.2f;
    float reach = 0.15f;
    int layerMask = ~0;  // layers of the renderers that can take marks

    // `rotation`'s forward points into the surface. A mark that is not `permanent` is a preview
    // shown for the current frame only. Returns the renderer painted, or null when none was near.
    Renderer* Paint(Vector3 position, Quaternion rotation, int priority = 0, float pressure = 1.0f,
                    int seed = 0, bool permanent = true);
    // Paints onto a given renderer, whatever its distance.
    void PaintOn(Renderer& target, Vector3 position, Quaternion rotation, int priority = 0,
                 float pressure = 1.0f, int seed = 0, bool permanent = true);

    // Removes the marks of every renderer on `root` and below it.
    static void ClearAll(GameObject& root);
};

}  // namespace engine
