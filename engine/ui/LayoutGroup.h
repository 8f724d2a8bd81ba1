#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/LayoutSchedule.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places its active children in a row (Horizontal) or a column (Vertical), in sibling order,
// inside its box less `padding`, `spacing` apart; panels are built from rows instead of
// hand-placed coordinates. Along the axis a child gets its preferred size, plus a share of the
// space left by its flexible weight, or minus a share of the shortfall down to its minimum.
// Across the axis it fills the box when `expandChildren...`, else keeps its preferred size
// (at most the box). `childAlignment` places what does not fill. Children keep their pivots;
// their anchors move to the group's upper-left corner. Laid out when enabled and then after the
// updates as LayoutSchedule says; a group inside another group, or sized by its own fitter, is
// laid out by that one.
class LayoutGroup : public Behaviour {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;
    bool controlChildWidth = true;
    bool controlChildHeight = true;
    bool expandChildrenAcross = false;

    // Places the children now, then their own groups.
    void SetLayout();
    // The box the children need on `along`, with padding and spacing.
    float PreferredSize(LayoutAxis along) const;
    float MinSize(LayoutAxis along) const;

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override;

private:
    using ChildSize = float (*)(const RectTransform&, LayoutAxis);

    bool DrivenFromOutside() const;
    float SizeFor(LayoutAxis along, ChildSize childSize) const;
    LayoutSchedule schedule_;
    std::vector<RectTransform*> Children() const;
    std::vector<float> SizesAlong(const std::vector<RectTransform*>& children, float space) const;
};

}  // namespace engine
