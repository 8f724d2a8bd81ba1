/*
 * Forwards to the event system, which owns the alert list; asking for the current alert goes
 * through Find() and gives null when there is no system.
 */
#include "engine/ui/Alert.h"

#include "engine/ui/EventSystem.h"

namespace engine {

std::shared_ptr<AlertDialog> Alert::Show(std::string title, std::string message,
                                         std::string button) {
    return EventSystem::current().ShowAlert(std::move(title), std::move(message),
                                            std::move(button));
}

AlertDialog* Alert::Current() {
    EventSystem* system = EventSystem::Find();
    return system != nullptr ? system->activeAlert() : nullptr;
}

}  // namespace engine
