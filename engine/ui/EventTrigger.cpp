#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> listener,
                       Ref<Object> owner) {
    Entry entry{type, {}};
    if (owner) {
        entry.callback.Add(std::move(listener), owner);
    } else {
        entry.callback.Add(std::move(listener));
    }
    triggers.push_back(std::move(entry));
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& event) {
    // Listeners may add entries; walk the entries that were there when the event came.
    size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) {
            Event<PointerEventData&> callback = triggers[i].callback;
            callback.Invoke(event);
        }
    }
}

}  // namespace engine
