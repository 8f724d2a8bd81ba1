#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/render/Rect.h"

namespace engine {

// The modal alert: a title, a message and one button. While one is open it takes every pointer
// and the Return and Escape keys; its button (or those keys) closes it, and onClosed fires once.
// Alerts shown while one is open wait their turn.
class AlertDialog {
public:
    AlertDialog(std::string title, std::string message, std::string button);

    const std::string title;
    const std::string message;
    const std::string buttonLabel;
    Event<> onClosed;

    bool isOpen() const { return open_; }
    // A pointer (or key) is down on the button.
    bool buttonHeld() const { return buttonHeld_; }
    bool isShowing() const;
    void Close();

    // Where it is drawn, in screen pixels from the bottom-left, for the current screen size.
    Rect panelRect() const;
    Rect buttonRect() const;
    // Screen pixels per layout unit (the dialog is laid out for 1280×720).
    static float Scale();

private:
    friend class EventSystem;
    bool open_ = true;
    bool buttonHeld_ = false;
};

}  // namespace engine
