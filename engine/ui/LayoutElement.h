#pragma once

#include "engine/core/Component.h"

namespace engine {

// What a child asks of the layout group that places it. A size below zero is not set: the
// preferred size then comes from the child's own group, text, or current box.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = 0.0f;  // shares of the space left over in a row
    float flexibleHeight = 0.0f;
};

}  // namespace engine
