/*
 * Rebinds one action at a time, with waitingFor_ as the state: null when idle, the chosen action
 * while the page waits for a key. BeginRebind() sets it, Update() polls for input from the next
 * frame on, and Bind() passes the key to KeyBindings and clears the state on success. Refresh()
 * reads the row texts back from KeyBindings after a change, so the page keeps no copy of the
 * bindings.
 */
#include "game/player/ControlsPage.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/KeyShortcut.h"
#include "game/session/SoundManager.h"

using engine::KeyCode;
using engine::KeyShortcut;

namespace {

constexpr const char* kHint = "Press a row, then the new key or controller button.";

std::string Shown(KeyCode key) {
    std::string name = KeyShortcut::KeyName(key);
    return name.empty() ? "-" : name;
}

}  // namespace

std::string ControlsPage::RowName(std::string_view word) {
    return fmt::format("Bind {}", word);
}

void ControlsPage::Open() {
    gameObject().SetActive(true);
    SoundManager::PlayButtonClick();
}

void ControlsPage::Close() {
    waitingFor_ = nullptr;
    gameObject().SetActive(false);
    SoundManager::PlayBackButtonClick();
}

void ControlsPage::OnEnable() {
    waitingFor_ = nullptr;
    if (message) message->text = kHint;
    Refresh();
}

void ControlsPage::BeginRebind(const ActionBinding& action) {
    // A pointer is kept, so the action must outlive the wait.
    waitingFor_ = &action;
    // The click or key that chose the row must not count as the new key.
    waitStartFrame_ = engine::Time::frameCount();
    if (message)
        message->text = fmt::format("Press the new key for \"{}\" (Esc: keep it)", action.label);
    SoundManager::PlayButtonClick();
}

void ControlsPage::RestoreDefaults() {
    KeyBindings::RestoreDefaults();
    waitingFor_ = nullptr;
    if (message) message->text = "Every action has its first key again.";
    Refresh();
    SoundManager::PlayButtonClick();
}

void ControlsPage::Update() {
    // A row chosen on frame 100 starts listening on frame 101.
    if (waitingFor_ == nullptr || engine::Time::frameCount() <= waitStartFrame_) return;
    // Tested before PressedKey(), which would otherwise hand Escape to Bind() as the new key.
    if (engine::Input::GetKeyDown(KeyCode::Escape)) {
        waitingFor_ = nullptr;
        if (message) message->text = kHint;
        return;
    }
    KeyCode key = PressedKey();
    if (key != KeyCode::None) Bind(key);
}

// The first key or controller button that went down this frame, the mouse aside.
KeyCode ControlsPage::PressedKey() {
    // If two keys go down in the same frame, the lower code wins.
    for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
        auto key = static_cast<KeyCode>(code);
        if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) continue;
        if (engine::Input::GetKeyDown(key)) return key;
    }
    return KeyCode::None;
}

void ControlsPage::Bind(KeyCode key) {
    const ActionBinding& action = *waitingFor_;
    std::string refusal;
    // A refusal leaves waitingFor_ set, so the page goes on waiting and the next key is tried for
    // the same action.
    if (KeyBindings::Rebind(action, key, refusal)) {
        waitingFor_ = nullptr;
        if (message) message->text = fmt::format("\"{}\" is now {}.", action.label, Shown(key));
        Refresh();
        SoundManager::PlayButtonClick();
    } else if (message) {
        message->text = refusal + ". Try another.";
    }
}

void ControlsPage::Refresh() {
    for (const Row& row : rows) {
        if (row.action == nullptr) continue;
        if (row.key) row.key->text = Shown(KeyBindings::KeyOf(*row.action));
        if (row.pad) row.pad->text = Shown(KeyBindings::PadOf(*row.action));
    }
}
