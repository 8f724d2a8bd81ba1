/*
 * Sizes and places a group's children, working from the outside in. SetLayout() collects the
 * children, settles widths and then heights, places them one after another along the axis, and
 * calls itself on each nested group once that group's box is set. LateUpdate() starts this only
 * for groups that nothing else drives. PreferredSize() and MinSize() move nothing; they report
 * what the group itself needs, from the same children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

LayoutAxis Other(LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? LayoutAxis::Vertical : LayoutAxis::Horizontal;
}

// Returns a reference so that SetLayout() can assign to the chosen component; Of() is the reading
// counterpart.
float& On(Vector2& v, LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? v.x : v.y;
}

float Of(Vector2 v, LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? v.x : v.y;
}

}  // namespace

// Inactive and ignored children take neither room nor spacing. The result is in sibling order, and
// the size lists built from it are matched to it by index.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (child.activeSelf() && rect != nullptr && !LayoutSizes::Ignored(*rect))
            children.push_back(rect);
    }
    return children;
}

float LayoutGroup::PreferredSize(LayoutAxis along) const {
    return SizeFor(along, &LayoutSizes::Preferred);
}

float LayoutGroup::MinSize(LayoutAxis along) const {
    return SizeFor(along, &LayoutSizes::Min);
}

// Along the group's axis the children's sizes add up, with the spacing between them; across it
// the largest one sets the size.
float LayoutGroup::SizeFor(LayoutAxis along, ChildSize childSize) const {
    // For a column with 10 of padding above and below, spacing 5 and children 20 and 30 high, the
    // height is 20 + 50 + 5 = 75. Its width is the widest child plus the side padding.
    std::vector<RectTransform*> children = Children();
    bool horizontal = along == LayoutAxis::Horizontal;
    float size = horizontal ? padding.left + padding.right : padding.top + padding.bottom;
    float content = 0.0f;
    for (const RectTransform* child : children) {
        float measured = childSize(*child, along);
        content = along == axis ? content + measured : std::max(content, measured);
    }
    // The count is unsigned, so subtracting 1 with no children would wrap to a huge number.
    if (along == axis && children.size() > 1)
        content += spacing * static_cast<float>(children.size() - 1);
    return size + content;
}

// Preferred sizes, plus the space left shared by flexible weight, or less the shortfall taken
// from what each child can give up down to its minimum.
std::vector<float> LayoutGroup::SizesAlong(const std::vector<RectTransform*>& children,
                                           float space) const {
    std::vector<float> sizes;
    float total = spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    float flexible = 0.0f, giveable = 0.0f;
    for (const RectTransform* child : children) {
        sizes.push_back(LayoutSizes::Preferred(*child, axis));
        total += sizes.back();
        flexible += LayoutSizes::Flexible(*child, axis);
        giveable += std::max(0.0f, sizes.back() - LayoutSizes::Min(*child, axis));
    }
    // Positive means room to share, negative a shortfall. With 100 left over and weights 1 and 3,
    // the children gain 25 and 75. With 40 missing, preferred sizes 60 and 80 and minimums 40 and
    // 20, they can give 20 and 60; each gives half of that, and both end at 50.
    float extra = space - total;
    for (size_t i = 0; i < children.size(); ++i) {
        if (extra > 0.0f && flexible > 0.0f) {
            sizes[i] += extra * LayoutSizes::Flexible(*children[i], axis) / flexible;
        } else if (extra < 0.0f && giveable > 0.0f) {
            float give = std::max(0.0f, sizes[i] - LayoutSizes::Min(*children[i], axis));
            // The cap at 1 stops each child at its minimum, so a larger shortfall makes the row or
            // column overflow its box.
            sizes[i] -= give * std::min(1.0f, -extra / giveable);
        }
    }
    return sizes;
}

// Looks only at this object's fitter and the direct parent's group; a disabled one does not count,
// and the group then lays itself out again.
bool LayoutGroup::DrivenFromOutside() const {
    const auto* fitter = GetComponent<ContentSizeFitter>();
    if (fitter != nullptr && fitter->enabled()) return true;
    const Transform* up = transform().parent();
    const auto* outer = up != nullptr ? up->gameObject().GetComponent<LayoutGroup>() : nullptr;
    return outer != nullptr && outer->enabled();
}

void LayoutGroup::LateUpdate() {
    // The order matters: Due() records the frame when it says yes, so it is asked only when this
    // group would really act on the answer.
    if (!DrivenFromOutside() && schedule_.Due()) SetLayout();
}

void LayoutGroup::SetLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    std::vector<RectTransform*> children = Children();
    Rect box = rect->layoutRect();
    Vector2 inner{box.width - padding.left - padding.right,
                  box.height - padding.top - padding.bottom};
    LayoutAxis across = Other(axis);
    // Indexed by the axis value, so Horizontal must be 0 and Vertical 1.
    bool controls[2] = {controlChildWidth, controlChildHeight};
    // Widths first, then heights: a text's height depends on the width it wraps at.

    std::vector<Vector2> sizes;
    // Current sizes are the starting point; an axis the group does not control keeps them.
    for (const RectTransform* child : children)
        sizes.push_back(child->layoutRect().size());
    for (LayoutAxis pass : {LayoutAxis::Horizontal, LayoutAxis::Vertical}) {
        if (!controls[static_cast<int>(pass)]) continue;
        // Measured inside the loop, not before it, so that the vertical pass sees the widths the
        // horizontal pass has already written to the children.
        std::vector<float> along =
            pass == axis ? SizesAlong(children, Of(inner, axis)) : std::vector<float>{};
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform& child = *children[i];
            On(sizes[i], pass) =
                pass == axis ? along[i]
                : expandChildrenAcross
                    ? Of(inner, across)
                    : std::min(LayoutSizes::Preferred(child, pass), Of(inner, across));
            // With both anchors on one point, sizeDelta is the child's full size, which must be in
            // place before the next pass measures heights.
            child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child.sizeDelta = sizes[i];
        }
    }

    // The fraction's y runs upwards while offsets here run downwards, hence the 1 - y. In a column
    // with an inner height of 200, of which 140 is used, y = 0.5 starts the first child 30 down.
    // If the children need more than the box, the start turns negative and a centred group
    // overflows equally at both ends.
    Vector2 fraction = AnchorFraction(childAlignment);
    float used = spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
    for (const Vector2& size : sizes)
        used += Of(size, axis);
    // Offsets from the inner box's upper-left corner, x to the right and y downwards.
    float cursor = (Of(inner, axis) - used) *
                   (axis == LayoutAxis::Horizontal ? fraction.x : 1.0f - fraction.y);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Vector2 size = sizes[i];
        float slack = Of(inner, across) - Of(size, across);
        float side = slack * (across == LayoutAxis::Horizontal ? fraction.x : 1.0f - fraction.y);
        Vector2 corner =
            axis == LayoutAxis::Horizontal ? Vector2{cursor, side} : Vector2{side, cursor};
        // Repeated here because the passes above skip any axis that is not controlled, and with
        // both off they set no anchors at all.
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.sizeDelta = size;
        // The position is that of the child's pivot, so its share of the size is added to the
        // corner, and y is negated because it points up. Padding 10, corner 30, height 40 and
        // pivot 0.5 give -(10 + 30 + 20) = -60.
        child.anchoredPosition = {padding.left + corner.x + size.x * child.pivot.x,
                                  -(padding.top + corner.y + size.y * (1.0f - child.pivot.y))};
        cursor += Of(size, axis) + spacing;
        // Must follow the size and position above, because the nested group reads its own box to
        // place its children.
        if (auto* group = child.GetComponent<LayoutGroup>(); group != nullptr && group->enabled())
            group->SetLayout();
    }
}

}  // namespace engine
