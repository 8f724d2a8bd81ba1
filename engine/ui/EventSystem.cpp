#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace

EventSystem& EventSystem::current() {
    return World::Current().System<EventSystem>();
}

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
    RunShortcuts();
    std::vector<PointerInput> inputs;
    inputs.swap(queue_);
    for (const PointerInput& input : inputs)
        Handle(input);
}

void EventSystem::RunShortcuts() {
    if (AlertDialog* alert = activeAlert()) {
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))
            alert->Close();
        return;
    }
    for (KeyShortcut* shortcut : shortcuts.Items()) {
        if (shortcut->key == KeyCode::None) continue;
        int id = ShortcutPointer(shortcut->key);
        PointerState& state = pointers_[id];
        GameObject& object = shortcut->gameObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        Vector2 position;
        if (rect != nullptr && rect->canvas() != nullptr)
            position = rect->canvas()->CanvasToScreenPoint(rect->canvasRect().center());
        state.data.pointerId = id;
        state.data.fromKeyboard = true;
        if (Input::GetKeyDown(shortcut->key) && !state.down &&
            UiElements::GroupsBlockRaycasts(object)) {
            Down(state, position, &object);
        } else if (Input::GetKeyUp(shortcut->key) && state.down) {
            Up(state, position, &object);
        }
    }
}

void EventSystem::Handle(const PointerInput& input) {
    if (AlertDialog* alert = activeAlert()) {
        HandleAlert(input, *alert);
        return;
    }
    PointerState& state = pointers_[input.pointerId];
    state.data.pointerId = input.pointerId;
    state.data.fromKeyboard = false;
    switch (input.kind) {
        case InputKind::Down:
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
    GameObject* drag = FindHandler<IDragHandler>(target);
    if (press == nullptr) press = click;
    data.pointerPress = press;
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
    state.down = false;
    Execute(state.press.get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* click = state.click.get();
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
        bool close = state.onAlertButton && onButton;
        state.onAlertButton = false;
        alert.buttonHeld_ = false;
        if (close) alert.Close();
    }
}

// [SECTION] queries

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<UiHit> hits;
    std::vector<Canvas*> order = UiElements::Canvases();
    std::vector<UiElement> elements;
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
        Vector2 point;
        if (!(*canvas)->ScreenToCanvasPoint(screen, point)) continue;
        elements.clear();
        UiElements::Collect(**canvas, elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            if (it->rect.Contains(point))
                hits.push_back({&it->graphic->gameObject(), it->graphic, *canvas});
        }
    }
    return hits;
}

GameObject* EventSystem::TopTarget(Vector2 screen) const {
    std::vector<UiHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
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
    return it != pointers_.end() ? &it->second.data : nullptr;
}

// [SECTION] alerts

std::shared_ptr<AlertDialog> EventSystem::ShowAlert(std::string title, std::string message,
                                                    std::string button) {
    auto alert =
        std::make_shared<AlertDialog>(std::move(title), std::move(message), std::move(button));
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
    if (it == alerts_.end()) return;
    retired_ = *it;
    alerts_.erase(it);
}

}  // namespace engine
