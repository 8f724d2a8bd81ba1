/*
 * Flattens canvases into lists of graphics with their boxes and group settings, and answers what
 * the CanvasGroups around a single object allow. Canvases orders the root canvases; Collect walks
 * one of them, passing GroupState by value so that a group affects its own subtree and not its
 * siblings. The single-object queries reach the same kind of state by climbing the parents, and
 * ScreenCovered searches the collected lists for an opaque box.
 */
#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The combined effect of the groups applied so far; the defaults are what an object without groups
// gets.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Apply(const CanvasGroup& group) {
        // The reset comes before the group's own values, which therefore still count: alpha 0.5
        // under a parent of 0.5 gives 0.25, but 0.5 when the parents are ignored.
        if (group.ignoreParentGroups) *this = GroupState{};
        alpha *= group.alpha;
        interactable = interactable && group.interactable;
        blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
    }
};

void Walk(const GameObject& object, Canvas& canvas, GroupState groups,
          std::vector<UiElement>& elements, bool isRoot) {
    // Returning here drops the whole subtree, so children of an inactive object are not listed
    // either.
    if (!object.activeSelf()) return;
    if (!isRoot) {
        const Canvas* nested = object.GetComponent<Canvas>();
        // A disabled nested canvas hides everything below it. An enabled one is walked through,
        // and its graphics are listed under the root canvas.
        if (nested != nullptr && !nested->enabled()) return;
    }
    // Applied before the graphics are read, so a group also governs those on its own object.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        if (group->enabled()) groups.Apply(*group);
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        const RectTransform* rect = graphic->rectTransform();
        if (!graphic->enabled() || rect == nullptr) continue;
        elements.push_back({graphic, &canvas, rect->canvasRect(), groups.alpha, groups.interactable,
                            groups.blocksRaycasts});
    }
    const Transform& transform = object.transform();
    // Parents are listed before their children, and siblings in child order.
    for (int i = 0; i < transform.childCount(); ++i)
        Walk(transform.GetChild(i)->gameObject(), canvas, groups, elements, false);
}

// The groups from the root down to `object`, so that ignoreParentGroups cuts where it should.
GroupState GroupsAbove(const GameObject& object) {
    std::vector<const CanvasGroup*> chain;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>();
        if (group != nullptr && group->enabled()) chain.push_back(group);
    }
    GroupState state;
    // The chain was gathered from the object upwards, so it is applied in reverse, outermost group
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state.Apply(**it);
    return state;
}

// A plain box of full colour over the whole canvas: nothing under it shows.
bool CoversCanvas(const UiElement& element, Vector2 size) {
    if (element.graphic->kind() != GraphicKind::Image) return false;
    const auto& image = static_cast<const Image&>(*element.graphic);
    constexpr float kOpaque = 0.999f;
    constexpr float kSlack = 0.5f;  // canvas units lost to rounding
    const Rect& rect = element.rect;
    // The graphic's alpha is multiplied by its groups', so an opaque image inside a half-faded
    // group does not count as covering.
    return !image.sprite && image.type == ImageType::Simple && image.cornerRadius <= 0.0f &&
           image.DrawColor().a * element.alpha >= kOpaque && rect.xMin() <= kSlack &&
           rect.yMin() <= kSlack && rect.xMax() >= size.x - kSlack &&
           rect.yMax() >= size.y - kSlack;
}

}  // namespace

bool UiElements::ScreenCovered() {
    std::vector<UiElement> elements;
    for (Canvas* canvas : Canvases()) {
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        // Collect appends, so the shared vector must be emptied between canvases.
        elements.clear();
        Collect(*canvas, elements);
        Vector2 size = canvas->size();
        for (const UiElement& element : elements) {
            if (CoversCanvas(element, size)) return true;
        }
    }
    return false;
}

std::vector<Canvas*> UiElements::Canvases() {
    EventSystem* system = EventSystem::Find();
    if (system == nullptr) return {};
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : system->canvases.Items()) {
        // Nested canvases are left out because Walk reaches them through their root; listing them
        // too would collect their graphics twice.
        if (canvas->isRootCanvas()) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aWorld = a->renderMode == CanvasRenderMode::WorldSpace;
        bool bWorld = b->renderMode == CanvasRenderMode::WorldSpace;
        // World-space canvases come first whatever their sortingOrder, which decides only within
        // the same kind. Ties keep the order of the event system's list, as the sort is stable.
        if (aWorld != bWorld) return aWorld;
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void UiElements::Collect(Canvas& canvas, std::vector<UiElement>& elements) {
    if (!canvas.isActiveAndEnabled()) return;
    Walk(canvas.gameObject(), canvas, GroupState{}, elements, true);
}

bool UiElements::GroupsAllowInteraction(const GameObject& object) {
    return GroupsAbove(object).interactable;
}

bool UiElements::GroupsBlockRaycasts(const GameObject& object) {
    return GroupsAbove(object).blocksRaycasts;
}

float UiElements::GroupAlpha(const GameObject& object) {
    return GroupsAbove(object).alpha;
}

}  // namespace engine
