/*
 * Lays the player's choices, held in Prefs, over a fixed table of default keys. KeyOf and PadOf
 * read the store on each call, so a deleted entry means the default again. Rebind checks a key
 * against the reserved set and the other actions' current keys, stores it, then calls Apply, which
 * copies the bindings to the shortcuts of scene objects matched by name. Controls created later
 * get their bindings only when Apply runs again.
 */
#include "game/player/KeyBindings.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"

using engine::KeyCode;
using engine::KeyShortcut;
using engine::Prefs;

namespace {

KeyCode Stored(const std::string& storeKey, KeyCode fallback) {
    int code = Prefs::GetInt(storeKey, static_cast<int>(fallback));
    // The number is range-checked before the cast: -1 or Count itself gives the default.
    if (code < 0 || code >= static_cast<int>(KeyCode::Count)) return fallback;
    return static_cast<KeyCode>(code);
}

// A control's first key shortcut is its keyboard key, the second its controller button; the
// ones missing are added.
KeyShortcut& ShortcutOf(engine::GameObject& object, bool pad) {
    size_t wanted = pad ? 1 : 0;
    std::vector<KeyShortcut*> shortcuts = object.GetComponents<KeyShortcut>();
    // Filling up to the wanted index keeps the slots in order: a pad request on an object with no
    // shortcuts adds two and returns the second.
    while (shortcuts.size() <= wanted)
        shortcuts.push_back(object.AddComponent<KeyShortcut>());
    return *shortcuts[wanted];
}

}  // namespace

const std::vector<ActionBinding>& KeyBindings::Actions() {
    // Built once and kept, so pointers from Find stay valid. The word is part of the store key:
    // renaming one loses its saved bindings.
    static const std::vector<ActionBinding> actions{
        {"use", "Use", {"Use Button"}, KeyCode::E, KeyCode::PadRightTrigger},
        {"grab", "Grab", {"Grab Button"}, KeyCode::G, KeyCode::PadA},
        {"throw", "Throw", {"Throw Button"}, KeyCode::Q, KeyCode::PadLeftTrigger},
        {"punch", "Punch", {"Punch Button"}, KeyCode::F, KeyCode::PadLeftStick},
        {"super", "Super punch", {"Super Punch Button"}, KeyCode::X, KeyCode::PadRightStick},
        {"wear", "Wear", {"Wear Button"}, KeyCode::R, KeyCode::PadY},
        {"sell", "Sell", {"Sell Button"}, KeyCode::T, KeyCode::PadRightShoulder},
        {"press", "Press a shop button", {"Press Button"}, KeyCode::V, KeyCode::PadLeftShoulder},
        {"accept", "Accept an offer", {"Accept", "Revive"}, KeyCode::Y, KeyCode::None},
        {"refuse", "Refuse an offer", {"Refuse", "No Thanks"}, KeyCode::N, KeyCode::None},
        {"skip", "Skip the tutorial", {"Skip Tutorial Button"}, KeyCode::Tab, KeyCode::PadX},
        {"settings", "Settings", {"Settings Button"}, KeyCode::None, KeyCode::PadStart},
    };
    return actions;
}

const ActionBinding* KeyBindings::Find(std::string_view word) {
    for (const ActionBinding& action : Actions())
        if (word == action.word) return &action;
    return nullptr;
}

std::string KeyBindings::StoreKey(const ActionBinding& action, bool pad) {
    return fmt::format("binding.{}.{}", pad ? "pad" : "key", action.word);
}

KeyCode KeyBindings::KeyOf(const ActionBinding& action) {
    return Stored(StoreKey(action, false), action.key);
}

KeyCode KeyBindings::PadOf(const ActionBinding& action) {
    return Stored(StoreKey(action, true), action.pad);
}

bool KeyBindings::IsReserved(KeyCode key) {
    switch (key) {
        case KeyCode::W:
        case KeyCode::A:
        case KeyCode::S:
        case KeyCode::D:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::Escape:
        case KeyCode::Return:
        case KeyCode::F3:
        case KeyCode::F11:
        case KeyCode::Mouse0:
        case KeyCode::Mouse1:
        case KeyCode::Mouse2:
        case KeyCode::PadUp:
        case KeyCode::PadDown:
        case KeyCode::PadLeft:
        case KeyCode::PadRight:
        case KeyCode::PadB:
        case KeyCode::PadBack:
            return true;
        default:
            // None counts as reserved, so Rebind cannot leave an action without a key.
            return key == KeyCode::None;
    }
}

// The key itself picks the column, and only that column is checked and written. On success refusal
// is left untouched.
bool KeyBindings::Rebind(const ActionBinding& action, KeyCode key, std::string& refusal) {
    std::string name = KeyShortcut::KeyName(key);
    if (IsReserved(key)) {
        refusal = fmt::format("{} is kept for walking, menus and the controller's focus",
                              name.empty() ? "That key" : name);
        return false;
    }
    bool pad = engine::IsPadKey(key);
    for (const ActionBinding& other : Actions()) {
        // Compares addresses, so action must be the table's own entry, as Find returns it; a copy
        // would clash with itself. Binding an action to the key it already has succeeds.
        if (&other == &action) continue;
        // Current bindings count, not defaults: once Use has moved off E, Grab may take E.
        if ((pad ? PadOf(other) : KeyOf(other)) == key) {
            refusal = fmt::format("{} already does \"{}\"", name, other.label);
            return false;
        }
    }
    Prefs::SetInt(StoreKey(action, pad), static_cast<int>(key));
    Apply();
    return true;
}

// Deletes the entries rather than writing the defaults, so a later change to the table's defaults
// reaches these players too.
void KeyBindings::RestoreDefaults() {
    for (const ActionBinding& action : Actions()) {
        Prefs::DeleteKey(StoreKey(action, false));
        Prefs::DeleteKey(StoreKey(action, true));
    }
    Apply();
}

void KeyBindings::Apply() {
    engine::World* world = engine::World::TryCurrent();
    // With no world there is nothing to update; the stored bindings wait for the next Apply.
    if (world == nullptr) return;
    std::vector<engine::RectTransform*> controls =
        world->FindObjectsOfType<engine::RectTransform>(true);
    for (const ActionBinding& action : Actions()) {
        KeyCode key = KeyOf(action), pad = PadOf(action);
        for (engine::RectTransform* control : controls) {
            engine::GameObject& object = control->gameObject();
            bool named = false;
            // One action may drive several objects: "accept" sets both Accept and Revive. The
            // match is exact, so renaming a scene object cuts it off from its binding.
            for (const char* name : action.objects)
                named = named || object.name == name;
            if (!named) continue;
            ShortcutOf(object, false).key = key;
            ShortcutOf(object, true).key = pad;
        }
    }
}
