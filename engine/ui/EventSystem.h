#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/LiveList.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;
class KeyShortcut;

struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Turns pointer input (mouse, touch, key shortcuts) into pointer events on the UI. Input is
// queued as it arrives and handled at the start of the next frame, in order: the topmost graphic
// under the pointer that catches rays is the target, and the first object from it up its
// parents that handles the event receives it. The object that took the down also gets the drags
// and the up, wherever the pointer goes; an up over the same object clicks it. An open alert
// takes every pointer.
class EventSystem : public FrameSystem {
public:
    static EventSystem& current();
    static EventSystem* Find();

    // [SECTION] input, in screen pixels from the bottom-left
    void PointerDown(Vector2 position, int pointerId = PointerEventData::kMouse);
    void PointerMove(Vector2 position, int pointerId = PointerEventData::kMouse);
    void PointerUp(Vector2 position, int pointerId = PointerEventData::kMouse);
    // Down and up at one point in the same frame.
    void Tap(Vector2 position, int pointerId = PointerEventData::kMouse);
    void PreFrame() override;

    // [SECTION] controller focus
    // The d-pad moves a focus over the buttons and switches a finger could press now (so only
    // over an open panel's, when one covers the rest); the controller's A presses the focused
    // one as a tap would. Moving, or the focused control going away, drops the focus. B or
    // Back presses the reachable CancelControl.
    GameObject* focused() const { return focus_.get(); }
    // A button or switch that a finger could press now: shown, interactable, taking pointers
    // and not covered.
    bool IsPressable(const GameObject& control) const;
    // Where a finger presses it: a button's centre; a two-position switch's end away from its
    // knob, so that the press flips it.
    static Vector2 PressPoint(const GameObject& control);

    // [SECTION] queries
    // Every target under the point, topmost first.
    std::vector<UiHit> RaycastAll(Vector2 screen) const;
    // Whether something that catches pointers is drawn over the centre of `control` (an open
    // alert covers everything): a finger could not reach it, so neither can its key.
    bool IsCovered(const GameObject& control) const;
    // Whether the pointer's last position is over a graphic that catches rays (or an alert).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouse) const;
    bool IsPointerDown(int pointerId = PointerEventData::kMouse) const;
    // The last event handled for the pointer: what it hit and whether a handler used it.
    const PointerEventData* LastEvent(int pointerId = PointerEventData::kMouse) const;

    // [SECTION] registries
    LiveList<Canvas> canvases;
    LiveList<KeyShortcut> shortcuts;

    // [SECTION] alerts
    std::shared_ptr<AlertDialog> ShowAlert(std::string title, std::string message,
                                           std::string button);
    AlertDialog* activeAlert() const;
    void ForgetAlert(AlertDialog* alert);

private:
    enum class InputKind { Down, Move, Up };
    struct PointerInput {
        InputKind kind;
        Vector2 position;
        int pointerId;
    };
    struct PointerState {
        bool down = false;
        PointerEventData data;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> click;
        bool onAlertButton = false;
    };

    void Handle(const PointerInput& input);
    void Down(PointerState& state, Vector2 position, GameObject* target);
    void Move(PointerState& state, Vector2 position);
    void Up(PointerState& state, Vector2 position, GameObject* target);
    void HandleAlert(const PointerInput& input, AlertDialog& alert);
    void RunShortcuts();
    void RunFocus();
    void MoveFocus(Vector2 direction);
    void PressCancel();
    std::vector<GameObject*> FocusCandidates() const;
    GameObject* TopTarget(Vector2 screen) const;

    std::vector<PointerInput> queue_;
    std::map<int, PointerState> pointers_;
    std::vector<std::shared_ptr<AlertDialog>> alerts_;
    Ref<GameObject> focus_;
    std::shared_ptr<AlertDialog> retired_;  // the alert closing now, kept until the next one closes
};

}  // namespace engine
