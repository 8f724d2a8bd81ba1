#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class GraphicKind { Image, Text };

// Something a canvas draws in its RectTransform's box: images and texts. `raycastTarget` makes it
// catch pointers.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    virtual GraphicKind kind() const = 0;
    RectTransform* rectTransform() const;
    // The colour drawn: `color` tinted by a button that targets this graphic.
    Color DrawColor() const;
};

}  // namespace engine
