/*
 * Lays out the alert for the current screen size and closes it; the event system's list decides
 * which open alert is showing.
 */
#include "engine/ui/AlertDialog.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine {

AlertDialog::AlertDialog(std::string alertTitle, std::string alertMessage, std::string button)
    : title(std::move(alertTitle)),
      message(std::move(alertMessage)),
      buttonLabel(std::move(button)) {}

float AlertDialog::Scale() {
    // The smaller ratio makes the whole layout fit: 1920×720 gives min(1.5, 1) = 1. Tiny screens
    // stop at 0.5.
    return std::max(0.5f, std::min(Screen::width() / 1280.0f, Screen::height() / 720.0f));
}

Rect AlertDialog::panelRect() const {
    float s = Scale();
    float w = 620.0f * s, h = 300.0f * s;
    return {(Screen::width() - w) * 0.5f, (Screen::height() - h) * 0.5f, w, h};
}

Rect AlertDialog::buttonRect() const {
    float s = Scale();
    Rect panel = panelRect();
    float w = 240.0f * s, h = 72.0f * s;
    return {panel.center().x - w * 0.5f, panel.y + 28.0f * s, w, h};
}

bool AlertDialog::isShowing() const {
    EventSystem* system = EventSystem::Find();
    return open_ && system != nullptr && system->activeAlert() == this;
}

void AlertDialog::Close() {
    if (!open_) return;
    // Cleared before the callback, so a Close() from an onClosed handler returns at once.
    open_ = false;
    buttonHeld_ = false;
    // Leaves the list before onClosed runs, so a handler already sees the next waiting alert as
    // active.
    if (EventSystem* system = EventSystem::Find()) system->ForgetAlert(this);
    onClosed.Invoke();
}

}  // namespace engine
