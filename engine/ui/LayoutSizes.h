#pragma once

namespace engine {

class RectTransform;

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

// The sizes layout reads from any element, whatever components it has.
class LayoutSizes {
public:
    static bool Ignored(const RectTransform& rect);
    static float Min(const RectTransform& rect, LayoutAxis axis);
    static float Preferred(const RectTransform& rect, LayoutAxis axis);
    static float Flexible(const RectTransform& rect, LayoutAxis axis);
};

}  // namespace engine
