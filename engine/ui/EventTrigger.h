#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, Drag, PointerClick };

// A list of listeners for pointer events on its object, for code that wires pointer input to a
// component without implementing the handlers itself. Entries run in the order they were added.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler,
                     public IPointerClickHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        Event<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Appends an entry for `type` with one listener (owned by `owner` when given).
    void Add(EventTriggerType type, std::function<void(PointerEventData&)> listener,
             Ref<Object> owner = nullptr);

    void OnPointerDown(PointerEventData& event) override {
        Raise(EventTriggerType::PointerDown, event);
    }
    void OnPointerUp(PointerEventData& event) override {
        Raise(EventTriggerType::PointerUp, event);
    }
    void OnDrag(PointerEventData& event) override { Raise(EventTriggerType::Drag, event); }
    void OnPointerClick(PointerEventData& event) override {
        Raise(EventTriggerType::PointerClick, event);
    }

private:
    void Raise(EventTriggerType type, PointerEventData& event);
};

}  // namespace engine
