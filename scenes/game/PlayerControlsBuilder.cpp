#include "scenes/game/PlayerControlsBuilder.h"

#include <string>

#include "engine/anim/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/CancelControl.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LookArea.h"
#include "game/Layers.h"
#include "game/player/FP_Input.h"
#include "game/player/KeyBindingsApplier.h"
#include "game/player/PlayerInteraction.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/player/FistsBuilder.h"
#include "scenes/game/tools/StampBuilder.h"

using namespace engine;
using namespace scenekit;

namespace {

enum ActionIndex { kUse, kGrab, kThrow, kPunch, kWear, kSell, kPress, kSuperPunch };

// The visitor at the counter stands 3.8 m from the doorkeeper's spot, beyond the counter and the
// first posts; the aim reaches its hat and its shoes from there (4.1 m), but not the queue.
constexpr float kGrabRange = 4.5f;

// Solid while it can be pressed and while idle, so its word reads; off, it is greyed (by its
// button) and barely see-through.
FP_Button* ActionButton(const GameScreen& ui, int index) {
    if (index >= static_cast<int>(ui.actionButtons.size())) return nullptr;
    auto* button = ui.actionButtons[index]->gameObject().AddComponent<FP_Button>();
    button->defaultAlpha = button->activeAlpha = 1.0f;
    button->disabledAlpha = 0.85f;
    return button;
}

// A transparent area under the buttons; dragging on it (finger or mouse) turns the view. While
// nothing covers it, the desktop holds the mouse pointer for looking.
FP_Button* BuildLookPad() {
    Transform& canvas = ScreenCanvas("Look Pad Canvas", 5)->transform();
    RectTransform* area = FullScreen("Look Pad", canvas);
    Card(*area, Color::clear(), 0)->raycastTarget = true;
    area->gameObject().AddComponent<LookArea>();
    auto* pad = area->gameObject().AddComponent<FP_Button>();
    pad->defaultAlpha = pad->activeAlpha = 1.0f;
    return pad;
}

// The thumb stick under the left thumb: a faint ring and a knob that follows the finger.
Joystick* BuildJoystick() {
    Transform& canvas = ScreenCanvas("Joystick Canvas", 6)->transform();
    RectTransform* base = UiBox("Joystick", canvas, {0, 0}, {150, 150}, {200, 200});
    Card(*base, palette::cream.WithAlpha(0.16f), 100, palette::cream.WithAlpha(0.5f), 3)
        ->raycastTarget = true;
    RectTransform* knob = UiBox("Knob", base->transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    Card(*knob, palette::cream.WithAlpha(0.75f), 42)->raycastTarget = false;
    auto* stick = base->gameObject().AddComponent<Joystick>();
    stick->knob = knob;
    return stick;
}

Inputs BuildInputs(const GameScreen& ui) {
    Inputs inputs;
    inputs.lookPad = BuildLookPad();
    inputs.moveJoystick = BuildJoystick();
    inputs.useButton = ActionButton(ui, kUse);
    inputs.grabButton = ActionButton(ui, kGrab);
    inputs.throwButton = ActionButton(ui, kThrow);
    inputs.punchButton = ActionButton(ui, kPunch);
    inputs.wearButton = ActionButton(ui, kWear);
    inputs.sellButton = ActionButton(ui, kSell);
    inputs.pressButton = ActionButton(ui, kPress);
    inputs.superPunchButton = ActionButton(ui, kSuperPunch);
    return inputs;
}

PlayerInteraction* BuildHands(const PlayerRig& rig, FP_Input& input) {
    PlayerInteraction* hands = rig.hands;
    hands->playerInput = &input;
    hands->interactionLayers = Layers::Mask(Layers::Default) | Layers::Mask(Layers::VisitorBones) |
                               Layers::Mask(Layers::Props);
    hands->grabRange = kGrabRange;
    hands->grabAnimdur = 0.3f;
    hands->grabAnimEase = Ease::OutQuad;
    BuildFists(*hands);
    return hands;
}

// The doorkeeper's walk: behind the counter and along to the shop corner. The walls are invisible
// and on a layer of their own that only his walk tests against: props, visitors and the aim
// ray pass through them.
void BuildWalkBounds() {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        Physics::IgnoreLayerCollision(Layers::WalkBounds, layer);
    struct Wall {
        const char* name;
        Vector3 centre;
        Vector3 size;
    };
    const Wall walls[] = {
        {"Bound Queue Side Left", {-3.2f, 1, -2.5f}, {2.8f, 2, 0.2f}},
        {"Bound Queue Side Right", {2.5f, 1, -2.5f}, {1.6f, 2, 0.2f}},
        {"Bound Left", {-4.5f, 1, -3.8f}, {0.2f, 2, 2.8f}},
        {"Bound Right", {3.2f, 1, -3.8f}, {0.2f, 2, 2.8f}},
        {"Bound Back", {-0.65f, 1, -5.1f}, {8.0f, 2, 0.2f}},
    };
    Transform& root = GameObject::Create("Walk Bounds")->transform();
    for (const Wall& wall : walls) {
        GameObject* box = GameObject::Create(wall.name, &root);
        box->setLayer(Layers::WalkBounds);
        box->transform().setPosition(wall.centre);
        box->AddComponent<BoxCollider>()->setSize(wall.size);
    }
}

void BuildWalk(FirstPersonController& walk, Transform* camera) {
    walk.cameraPivot = camera;
    walk.moveSpeed = 2.2f;
    walk.acceleration = 22.0f;
    walk.radius = 0.3f;
    walk.blockingLayers = Layers::Mask(Layers::Default) | Layers::Mask(Layers::WalkBounds);
    walk.minPitch = -40.0f;
    walk.maxPitch = 45.0f;
    BuildWalkBounds();
}

// A panel button either acts or backs out of its panel (a controller's B presses the latter).
enum class PanelRole { Acts, Cancels };

void WirePanelButton(GameObject* panel, const char* path, KeyCode key, Ref<GameManager> game,
                     void (GameManager::*action)(), PanelRole role) {
    Transform* found = panel ? panel->transform().Find(path) : nullptr;
    Button* button = found ? found->gameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr) return;
    button->onClick.Add(
        [game, action] {
            if (game) (game.get()->*action)();
        },
        game);
    button->gameObject().AddComponent<KeyShortcut>(key);
    if (role == PanelRole::Cancels) button->gameObject().AddComponent<CancelControl>();
}

}  // namespace

void BuildPlayerControls(GameManager& game, const PlayerRig& rig, const GameScreen& ui,
                         const CounterPoints& counter) {
    Layers::Name();
    auto* input = rig.player->GetComponent<FP_Input>();
    input->mobileInputs = BuildInputs(ui);
    input->joystick = input->mobileInputs.moveJoystick;
    BuildWalk(*rig.player->GetComponent<FirstPersonController>(),
              rig.camera ? &rig.camera->transform() : nullptr);
    game.playerInteraction = BuildHands(rig, *input);

    Transform& camera = rig.camera->transform();
    BuildStamp(
        {.name = "StampGreen", .type = StampType::Green, .color = palette::green, .word = "YES"},
        counter.Spot(CounterSpots::GreenStamp), camera);
    BuildStamp({.name = "StampRed", .type = StampType::Red, .color = palette::red, .word = "NO"},
               counter.Spot(CounterSpots::RedStamp), camera);

    Ref<GameManager> owner(game);
    WirePanelButton(ui.vipPanel, "Card Slot/Card/Accept", KeyCode::Y, owner,
                    &GameManager::VipPanelAccept, PanelRole::Acts);
    WirePanelButton(ui.vipPanel, "Card Slot/Card/Refuse", KeyCode::N, owner,
                    &GameManager::VipPanelReject, PanelRole::Cancels);
    WirePanelButton(ui.revivePanel, "Card Slot/Card/Revive", KeyCode::Y, owner,
                    &GameManager::Revive, PanelRole::Acts);
    WirePanelButton(ui.revivePanel, "Card Slot/Card/No Thanks", KeyCode::N, owner,
                    &GameManager::NoThanksRevived, PanelRole::Cancels);
    GameObject::Create("Key Bindings")->AddComponent<KeyBindingsApplier>();
}
