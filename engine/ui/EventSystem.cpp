/*
 * Runs the UI's input once per frame. PreFrame lets the controller focus and the key shortcuts
 * act, then works through the queued pointer inputs in arrival order; while an alert is active,
 * shortcuts and queued input go to it instead. Down finds the press, click and drag handlers and
 * stores them in the pointer's state, which Move and Up then use, so a press stays with its
 * objects until release. Hit tests and the covering test share one top-down walk over the
 * canvases.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelControl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {

// Key shortcuts press as pointers of their own, far from any finger or mouse id.
int ShortcutPointer(KeyCode key) {
    return -1000 - static_cast<int>(key);
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        // Disabled components do not count, so an object whose handler is switched off lets the
        // search go on to its parents.
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
            return true;
    }
    return false;
}

// The first object from `target` up its parents that handles the event.
template <class Handler>
GameObject* FindHandler(GameObject* target) {
    for (Transform* at = target ? &target->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (HasHandler<Handler>(at->gameObject())) return &at->gameObject();
    }
    return nullptr;
}

// Calls every handler on `object`; handlers may destroy or deactivate anything meanwhile.
template <class Handler>
void Execute(GameObject* object, PointerEventData& event,
             void (Handler::*callback)(PointerEventData&)) {
    if (object == nullptr) return;
    // Collected before any call, so a handler that changes the object's component list does not
    // disturb the loop; each one is checked again just before its own call.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr)
            handlers.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.get();
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        (dynamic_cast<Handler*>(component)->*callback)(event);
    }
}

// An object counts as inside itself, because the walk starts at the object and not at its parent.
bool IsInside(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent())
        if (&at->gameObject() == &ancestor) return true;
    return false;
}

// Walks the elements under a screen point from the top down, with the root canvas each lies on
// and the point in its units, until `visit` says it is done; whether it did.
template <class Visit>
bool VisitTopDown(Vector2 screen, Visit visit) {
    // Canvases and elements are both walked in reverse, so this relies on UiElements listing them
    // from the bottom up.
    std::vector<Canvas*> order = UiElements::Canvases();
    std::vector<UiElement> elements;
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
        Vector2 point;
        // A world canvas whose plane the point misses is skipped; the canvases beneath it still
        // get their turn.
        if (!(*canvas)->ScreenToCanvasPoint(screen, point)) continue;
        elements.clear();
        UiElements::Collect(**canvas, elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (visit(*it, **canvas, point)) return true;
    }
    return false;
}

bool TakesPointerAt(const UiElement& element, Vector2 point) {
    return element.graphic->raycastTarget && element.blocksRaycasts && element.rect.Contains(point);
}

}  // namespace

EventSystem& EventSystem::current() {
    return World::Current().System<EventSystem>();
}

// Unlike current(), allows for there being no world or no event system, so callers must handle
// null.
EventSystem* EventSystem::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<EventSystem>() : nullptr;
}

// [SECTION] input

void EventSystem::PointerDown(Vector2 position, int pointerId) {
    queue_.push_back({InputKind::Down, position, pointerId});
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
    queue_.push_back({InputKind::Move, position, pointerId});
}

void EventSystem::PointerUp(Vector2 position, int pointerId) {
    queue_.push_back({InputKind::Up, position, pointerId});
}

void EventSystem::Tap(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

void EventSystem::PreFrame() {
    // Focus and shortcuts run before the queue is taken, so the tap that PressCancel queues is
    // handled in this same frame.
    RunFocus();
    RunShortcuts();
    std::vector<PointerInput> inputs;
    // Swapping empties the queue first: input that a handler adds while these are handled waits
    // for the next frame instead of growing the vector being walked.
    inputs.swap(queue_);
    for (const PointerInput& input : inputs)
        Handle(input);
}

void EventSystem::RunShortcuts() {
    if (AlertDialog* alert = activeAlert()) {
        for (KeyCode key : {KeyCode::Return, KeyCode::Escape, KeyCode::PadA, KeyCode::PadB})
            if (Input::GetKeyDown(key)) {
                alert->Close();
                // One alert per frame: with two of these keys down at once, a second alert waiting
                // behind this one stays open.
                break;
            }
        return;
    }
    for (KeyShortcut* shortcut : shortcuts.Items()) {
        if (shortcut->key == KeyCode::None) continue;
        int id = ShortcutPointer(shortcut->key);
        PointerState& state = pointers_[id];
        GameObject& object = shortcut->gameObject();
        // While a control has the controller's focus, A is the focus's.
        bool taken = shortcut->key == KeyCode::PadA && focus_;
        // The key test comes first, so the costly covering test runs only when the key goes down.
        // Skipping a pointer already down keeps one press from starting twice.
        bool press = Input::GetKeyDown(shortcut->key) && !state.down && !taken &&
                     UiElements::GroupsBlockRaycasts(object) && !IsCovered(object);
        // A release is not tested for covering, so a press that has begun still ends if something
        // has since been drawn over its control.
        bool release = !press && Input::GetKeyUp(shortcut->key) && state.down;
        if (!press && !release) continue;  // the common case: no layout work for idle keys
        const RectTransform* rect = object.GetComponent<RectTransform>();
        Vector2 position;
        if (rect != nullptr && rect->canvas() != nullptr)
            position = rect->canvas()->CanvasToScreenPoint(rect->canvasRect().center());
        state.data.pointerId = id;
        state.data.fromKeyboard = true;
        if (press) {
            // The shortcut's own object is passed as the target, with no hit test; the same object
            // on release lets Up find the same click handler and fire the click.
            Down(state, position, &object);
        } else {
            Up(state, position, &object);
        }
    }
}

// [SECTION] controller focus

void EventSystem::RunFocus() {
    // An active alert covers every control on a canvas, so this also drops the focus when one
    // opens, and A then closes the alert instead of pressing the control.
    if (focus_ && !IsPressable(*focus_)) focus_ = nullptr;
    bool moving = Input::GetAxis("Horizontal") != 0.0f || Input::GetAxis("Vertical") != 0.0f;
    // Dropped before the d-pad is read, so a d-pad press in the same frame starts again from the
    // screen's centre.
    if (moving) focus_ = nullptr;
    const std::pair<KeyCode, Vector2> moves[] = {{KeyCode::PadUp, {0, 1}},
                                                 {KeyCode::PadDown, {0, -1}},
                                                 {KeyCode::PadLeft, {-1, 0}},
                                                 {KeyCode::PadRight, {1, 0}}};
    for (const auto& [key, direction] : moves)
        if (Input::GetKeyDown(key)) MoveFocus(direction);
    if (Input::GetKeyDown(KeyCode::PadB) || Input::GetKeyDown(KeyCode::PadBack)) PressCancel();
    if (!focus_) return;
    int id = ShortcutPointer(KeyCode::PadA) - 1;  // the focus's own finger
    PointerState& state = pointers_[id];
    state.data.pointerId = id;
    state.data.fromKeyboard = true;
    Vector2 position = PressPoint(*focus_);
    if (Input::GetKeyDown(KeyCode::PadA) && !state.down)
        Down(state, position, focus_.get());
    else if (Input::GetKeyUp(KeyCode::PadA) && state.down)
        Up(state, position, focus_.get());
}

void EventSystem::PressCancel() {
    for (CancelControl* cancel : World::Current().FindObjectsOfType<CancelControl>()) {
        GameObject& object = cancel->gameObject();
        // The first reachable control wins and ends the search, so one press of B backs out of one
        // thing at most.
        if (!IsPressable(object)) continue;
        // Goes through the queue as an ordinary pointer, so the target is whatever the hit test
        // finds at that point.
        Tap(PressPoint(object), ShortcutPointer(KeyCode::PadB));
        return;
    }
}

bool EventSystem::IsPressable(const GameObject& object) const {
    if (!object.activeInHierarchy() || !UiElements::GroupsBlockRaycasts(object)) return false;
    const auto* button = object.GetComponent<Button>();
    const auto* slider = object.GetComponent<Slider>();
    bool pressable =
        (button != nullptr && button->isActiveAndEnabled() && button->IsInteractable()) ||
        (slider != nullptr && slider->isActiveAndEnabled() && slider->IsInteractable());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // The covering test stands last because it collects canvas elements; the cheaper conditions
    // rule out most objects before it.
    return pressable && rect != nullptr && rect->canvas() != nullptr && !IsCovered(object);
}

Vector2 EventSystem::PressPoint(const GameObject& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    // Needs a RectTransform that lies on a canvas, which IsPressable checks; call that first.
    Rect box = rect->canvasRect();
    float across = 0.5f;
    if (const auto* slider = control.GetComponent<Slider>())
        across = slider->normalizedValue() > 0.5f ? 0.1f : 0.9f;
    return rect->canvas()->CanvasToScreenPoint(
        {box.x + box.width * across, box.y + box.height * 0.5f});
}

std::vector<GameObject*> EventSystem::FocusCandidates() const {
    std::vector<GameObject*> found;
    for (Canvas* canvas : UiElements::Canvases()) {
        for (RectTransform* rect : canvas->GetComponentsInChildren<RectTransform>())
            if (IsPressable(rect->gameObject())) found.push_back(&rect->gameObject());
    }
    return found;
}

// To the nearest candidate in that direction, off-axis distance counting double; with no focus
// yet, to the candidate nearest the screen's centre.
void EventSystem::MoveFocus(Vector2 direction) {
    // Reads the rect and canvas without null checks: candidates have passed IsPressable, and
    // RunFocus has already dropped a focus that would not.
    auto centre = [](const GameObject& object) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        return rect->canvas()->CanvasToScreenPoint(rect->canvasRect().center());
    };
    Vector2 from =
        focus_ ? centre(*focus_) : Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f};
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* candidate : FocusCandidates()) {
        if (candidate == focus_.get()) continue;
        Vector2 to = centre(*candidate) - from;
        float along = Vector2::Dot(to, direction);
        // The direction is a unit axis, so this cross product is the plain sideways distance in
        // pixels.
        float across = std::fabs(to.x * direction.y - to.y * direction.x);
        // With a focus, candidates level with it or behind it are left out; without one, the
        // direction plays no part.
        if (focus_ && along <= 0.0f) continue;
        // Going right, a control at offset (100, 30) scores 100 + 2·30 = 160 and loses to one at
        // (150, 0), which scores 150.
        float score = focus_ ? along + 2.0f * across : to.magnitude();
        // The strict comparison keeps the earlier candidate on a tie.
        if (best == nullptr || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best != nullptr) focus_ = best;
}

void EventSystem::Handle(const PointerInput& input) {
    // Asked again for each input, so an alert opened by one event's handler already takes the rest
    // of the same frame's queue.
    if (AlertDialog* alert = activeAlert()) {
        HandleAlert(input, *alert);
        return;
    }
    PointerState& state = pointers_[input.pointerId];
    state.data.pointerId = input.pointerId;
    state.data.fromKeyboard = false;
    switch (input.kind) {
        case InputKind::Down:
            // A second down without an up between is ignored, as is an up without a down, so
            // handlers see them in pairs.
            if (!state.down) Down(state, input.position, TopTarget(input.position));
            break;
        case InputKind::Move:
            Move(state, input.position);
            break;
        case InputKind::Up:
            if (state.down) Up(state, input.position, TopTarget(input.position));
            break;
    }
}

void EventSystem::Down(PointerState& state, Vector2 position, GameObject* target) {
    PointerEventData& data = state.data;
    data.used = false;
    data.delta = {};
    data.position = data.pressPosition = position;
    data.pointerCurrent = target;
    GameObject* press = FindHandler<IPointerDownHandler>(target);
    GameObject* click = FindHandler<IPointerClickHandler>(target);
    // The three searches are separate, so a button inside a draggable parent can take the press
    // and click while the parent takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(target);
    // An object that handles only clicks is still recorded as the pressed one; Execute then finds
    // no down handler on it and does nothing.
    if (press == nullptr) press = click;
    data.pointerPress = press;
    // The state is filled in before the handlers run, so one that calls IsPointerDown already sees
    // this press.
    state.down = true;
    state.press = press;
    state.click = click;
    state.drag = drag;
    Execute(press, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    // Without a press only the position and delta are kept; IsPointerOverGameObject uses that
    // position for its hit test.
    if (!state.down) return;
    data.used = false;
    Execute(state.drag.get(), data, &IDragHandler::OnDrag);
}

void EventSystem::Up(PointerState& state, Vector2 position, GameObject* target) {
    PointerEventData& data = state.data;
    data.used = false;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrent = target;
    // Cleared before the handlers run, so during OnPointerUp and OnPointerClick the pointer
    // already counts as up.
    state.down = false;
    Execute(state.press.get(), data, &IPointerUpHandler::OnPointerUp);
    // Read after the up handlers, since one of them may have destroyed the object; a null here
    // means no click.
    GameObject* click = state.click.get();
    // Compares the handlers found, not the raw targets: going down on a button's label and up on
    // its background is still a click on the button.
    if (click != nullptr && FindHandler<IPointerClickHandler>(target) == click)
        Execute(click, data, &IPointerClickHandler::OnPointerClick);
    data.pointerPress = nullptr;
    state.press = nullptr;
    state.click = nullptr;
    state.drag = nullptr;
}

void EventSystem::HandleAlert(const PointerInput& input, AlertDialog& alert) {
    PointerState& state = pointers_[input.pointerId];
    state.data.position = input.position;
    bool onButton = alert.buttonRect().Contains(input.position);
    if (input.kind == InputKind::Down) {
        state.onAlertButton = onButton;
        alert.buttonHeld_ = onButton;
    } else if (input.kind == InputKind::Up) {
        // The press must both start and end on the button. Sliding off before release, or onto it
        // from elsewhere, leaves the alert open.
        bool close = state.onAlertButton && onButton;
        state.onAlertButton = false;
        alert.buttonHeld_ = false;
        if (close) alert.Close();
    }
}

// [SECTION] queries

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<UiHit> hits;
    VisitTopDown(screen, [&hits](const UiElement& element, Canvas& canvas, Vector2 point) {
        if (TakesPointerAt(element, point))
            hits.push_back({&element.graphic->gameObject(), element.graphic, &canvas});
        // Never stops the walk, so hits lying under the topmost one are gathered too.
        return false;
    });
    return hits;
}

GameObject* EventSystem::TopTarget(Vector2 screen) const {
    std::vector<UiHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsCovered(const GameObject& control) const {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    const Canvas* own = rect != nullptr ? rect->canvas() : nullptr;
    // A control with no canvas has no place on screen to test and counts as uncovered, even during
    // an alert; IsPressable rejects such controls itself.
    if (own == nullptr) return false;
    if (activeAlert() != nullptr) return true;
    // Only the centre is tested, so a control overlapped just at its edge still counts as
    // reachable.
    Vector2 screen = own->CanvasToScreenPoint(rect->canvasRect().center());
    bool covered = false;
    // Top down: meeting the control itself first means nothing covers it.
    VisitTopDown(screen, [&](const UiElement& element, Canvas&, Vector2 point) {
        // Children count as the control, so a button's own label does not cover it. Stopping here
        // leaves `covered` false.
        if (IsInside(element.graphic->gameObject(), control)) return true;
        covered = TakesPointerAt(element, point);
        return covered;
    });
    return covered;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // An alert takes the whole screen, so this holds even for a pointer id that has sent no input
    // yet.
    if (activeAlert() != nullptr) return true;
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && TopTarget(it->second.data.position) != nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

const PointerEventData* EventSystem::LastEvent(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into the live state, so the next input for this pointer overwrites what the caller
    // sees; null for a pointer not met yet.
    return it != pointers_.end() ? &it->second.data : nullptr;
}

// [SECTION] alerts

std::shared_ptr<AlertDialog> EventSystem::ShowAlert(std::string title, std::string message,
                                                    std::string button) {
    auto alert =
        std::make_shared<AlertDialog>(std::move(title), std::move(message), std::move(button));
    // Joins the end of the list while activeAlert() reads the front, so with A open, B shows only
    // after A is forgotten.
    alerts_.push_back(alert);
    return alert;
}

AlertDialog* EventSystem::activeAlert() const {
    return alerts_.empty() ? nullptr : alerts_.front().get();
}

void EventSystem::ForgetAlert(AlertDialog* alert) {
    // The caller may hold the last reference only through this list; keep it alive until done.
    auto it = std::find_if(alerts_.begin(), alerts_.end(),
                           [alert](const auto& held) { return held.get() == alert; });
    // An alert no longer in the list changes nothing, and the one retired before it is kept.
    if (it == alerts_.end()) return;
    // Copied before the erase, which might otherwise destroy the alert in the middle of its own
    // Close(). The assignment lets go of the previously retired one.
    retired_ = *it;
    alerts_.erase(it);
}

}  // namespace engine
