/*
 * Translates key codes to short labels and back, and keeps the component in the event system's
 * shortcut list while it is enabled. KeyFromName() has no table of its own: it compares the given
 * name with what KeyName() returns for one code after another, so a label added there can be
 * looked up at once.
 */
#include "engine/ui/KeyShortcut.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/ui/EventSystem.h"

namespace engine {

// Letters, digits and function keys are computed by offset, which needs each of these ranges to be
// contiguous and in order in KeyCode. Alpha0 + 7 gives '0' + 7, "7"; F1 + 4 gives 4 + 1, "F5".
// Other keys go through the switch.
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
        // Left and right modifiers share a label, so the name alone can't tell them apart on the
        // way back.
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
        case KeyCode::PadA:
            return "(A)";
        case KeyCode::PadB:
            return "(B)";
        case KeyCode::PadX:
            return "(X)";
        case KeyCode::PadY:
            return "(Y)";
        case KeyCode::PadBack:
            return "Back";
        case KeyCode::PadStart:
            return "Start";
        case KeyCode::PadLeftStick:
            return "L3";
        case KeyCode::PadRightStick:
            return "R3";
        case KeyCode::PadLeftShoulder:
            return "LB";
        case KeyCode::PadRightShoulder:
            return "RB";
        case KeyCode::PadUp:
            return "D-Up";
        case KeyCode::PadDown:
            return "D-Down";
        case KeyCode::PadLeft:
            return "D-Left";
        case KeyCode::PadRight:
            return "D-Right";
        case KeyCode::PadLeftTrigger:
            return "LT";
        case KeyCode::PadRightTrigger:
            return "RT";
        // An empty label marks a key without a name, and also catches values that match no
        // enumerator when KeyFromName() runs through the codes.
        default:
            return "";
    }
}

KeyCode KeyShortcut::KeyFromName(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // tolower is undefined for negative values, which a plain char can hold for
                   // non-ASCII bytes, hence the casts.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    // Codes are tried upwards, so "shift" gives whichever Shift key has the lower code. Each try
    // builds a string, which makes this better suited to reading settings than to running every
    // frame.
    for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
        auto key = static_cast<KeyCode>(code);
        // Without the test for an empty name, "" would match the first key that has no label.
        if (!name.empty() && same(KeyName(key), name)) return key;
    }
    return KeyCode::None;
}

void KeyShortcut::OnEnable() {
    EventSystem::current().shortcuts.Add(this);
}

void KeyShortcut::OnDisable() {
    // Find() may return null, and then there is no list left to leave.
    if (EventSystem* system = EventSystem::Find()) system->shortcuts.Remove(this);
}

}  // namespace engine
