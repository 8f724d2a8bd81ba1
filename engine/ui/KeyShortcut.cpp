#include "engine/ui/KeyShortcut.h"

#include <fmt/format.h>

#include "engine/ui/EventSystem.h"

namespace engine {

std::string KeyShortcut::KeyName(KeyCode key) {
    int index = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + index - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + index - static_cast<int>(KeyCode::Alpha0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return fmt::format("F{}", index - static_cast<int>(KeyCode::F1) + 1);
    switch (key) {
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Backspace:
            return "Bksp";
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return "Shift";
        case KeyCode::LeftControl:
        case KeyCode::RightControl:
            return "Ctrl";
        case KeyCode::LeftAlt:
        case KeyCode::RightAlt:
            return "Alt";
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::RightArrow:
            return "Right";
        case KeyCode::Mouse0:
            return "LMB";
        case KeyCode::Mouse1:
            return "RMB";
        case KeyCode::Mouse2:
            return "MMB";
        default:
            return "";
    }
}

void KeyShortcut::OnEnable() {
    EventSystem::current().shortcuts.Add(this);
}

void KeyShortcut::OnDisable() {
    if (EventSystem* system = EventSystem::Find()) system->shortcuts.Remove(this);
}

}  // namespace engine
