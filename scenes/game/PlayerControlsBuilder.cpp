#include "scenes/game/PlayerControlsBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/FirstPersonController.h"
#include "engine/anim/HandController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "game/player/FP_Input.h"
#include "game/player/PlayerInteraction.h"
#include "game/tools/Stamp.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kPropsLayer = 9;
constexpr int kBoneLayer = 5;
// The counter spots the stamps rest on: the front row, in the middle.
constexpr int kGreenStampSpot = 6;
constexpr int kRedStampSpot = 7;

enum ActionIndex { kUse, kGrab, kThrow, kPunch, kWear, kSell, kPress, kSuperPunch };

FP_Button* ActionButton(const GameScreen& ui, int index) {
    if (index >= static_cast<int>(ui.actionButtons.size())) return nullptr;
    return ui.actionButtons[index]->gameObject().AddComponent<FP_Button>();
}

// A transparent area under the buttons; dragging on it (finger or mouse) turns the view.
FP_Button* BuildLookPad() {
    Transform& canvas = ScreenCanvas("Look Pad Canvas", 5)->transform();
    RectTransform* area = FullScreen("Look Pad", canvas);
    Card(*area, Color::clear(), 0)->raycastTarget = true;
    auto* pad = area->gameObject().AddComponent<FP_Button>();
    pad->defaultAlpha = pad->activeAlpha = 1.0f;
    return pad;
}

Inputs BuildInputs(const GameScreen& ui) {
    Inputs inputs;
    inputs.lookPad = BuildLookPad();
    inputs.useButton = ActionButton(ui, kUse);
    inputs.grabButton = ActionButton(ui, kGrab);
    inputs.throwButton = ActionButton(ui, kThrow);
    inputs.punchButton = ActionButton(ui, kPunch);
    inputs.wearButton = ActionButton(ui, kWear);
    inputs.sellButton = ActionButton(ui, kSell);
    inputs.pressButton = ActionButton(ui, kPress);
    inputs.superPunchButton = ActionButton(ui, kSuperPunch);
    // The fists have no moves yet: their buttons stay off the screen.
    for (const Ref<FP_Button>& fist : {inputs.punchButton, inputs.superPunchButton})
        if (fist) fist->gameObject().SetActive(false);
    return inputs;
}

Animator* HandAnimator(Transform* rig, HandSide side) {
    if (rig == nullptr) return nullptr;
    return rig->gameObject().AddComponent<Animator>(std::make_unique<HandController>(side));
}

PlayerInteraction* BuildHands(const PlayerRig& rig, FP_Input& input) {
    PlayerInteraction* hands = rig.hands;
    hands->playerInput = &input;
    hands->interactionLayers = (1 << 0) | (1 << kBoneLayer) | (1 << kPropsLayer);
    hands->grabRange = 3.0f;
    hands->grabAnimdur = 0.3f;
    hands->grabAnimEase = Ease::OutQuad;
    hands->RHandAnimator = HandAnimator(rig.rightHandRig, HandSide::Right);
    hands->LHandAnimator = HandAnimator(rig.leftHandRig, HandSide::Left);
    return hands;
}

// A rubber stamp: a coloured knob and handle on a brass neck, the pad below with its word.
Stamp* BuildStamp(const char* name, StampType type, Color color, const char* word, Transform& spot,
                  const PlayerRig& rig) {
    GameObject* root = GameObject::Create(name);
    root->setLayer(kPropsLayer);
    root->transform().setPosition(spot.position());
    root->transform().setEulerAngles({0, 180, 0});
    Material* body = Material::Create(std::string(name) + " Body", color);
    Material* brass = Metal("Stamp Brass", palette::gold, Color::FromRGBA8(30, 20, 0));
    Shape(PrimitiveType::Cube, "Pad", {0, 0.025f, 0}, {0.13f, 0.05f, 0.09f}, body,
          &root->transform());
    Shape(PrimitiveType::Cylinder, "Neck", {0, 0.075f, 0}, {0.035f, 0.025f, 0.035f}, brass,
          &root->transform());
    Shape(PrimitiveType::Capsule, "Handle", {0, 0.13f, 0}, {0.05f, 0.06f, 0.05f}, body,
          &root->transform());
    Shape(PrimitiveType::Sphere, "Knob", {0, 0.19f, 0}, {0.065f, 0.05f, 0.065f}, body,
          &root->transform());
    WorldText("Word", word, {0, 0.025f, -0.047f}, 0.03f, palette::cream, &root->transform());

    auto* collider = root->AddComponent<BoxCollider>();
    collider->setCenter({0, 0.1f, 0});
    collider->setSize({0.13f, 0.2f, 0.09f});
    auto* body3d = root->AddComponent<Rigidbody>();
    body3d->setMass(0.3f);
    body3d->setIsKinematic(true);
    auto* outline = root->AddComponent<Outline>();

    GameObject* burst = GameObject::Create("Stamp Burst");
    auto* particles = burst->AddComponent<ParticleSystem>();
    ParticleEffects::Sparks(*particles);
    particles->playOnAwake = false;
    auto* decal = root->AddComponent<DecalPainter>();
    decal->color = color;
    decal->size = 0.14f;

    Transform* aim = rig.camera ? &rig.camera->transform() : nullptr;
    Transform& stampPos = GameObject::Create("stampPos", aim)->transform();
    stampPos.setLocalPosition({0.0f, -0.15f, 4.2f});

    auto* stamp = root->AddComponent<Stamp>();
    stamp->stampType = type;
    stamp->outline = outline;
    stamp->GetBackToInitialPosition = true;
    stamp->autoGetStartPos = true;
    stamp->getBackToTable = false;
    stamp->grabPositionOffset = {0, -0.02f, 0.06f};
    stamp->grabRotationOffset = {-90, 0, 0};
    stamp->MyDecal = decal;
    stamp->stampPos = &stampPos;
    stamp->stampIdlePos = rig.hands->RHandGrabIdlePos;
    stamp->stampParticle = particles;
    stamp->stampSfx = LoadClip("sounds/game/stamp_thud");
    stamp->stampLayerMask = 1 << kBoneLayer;
    stamp->hitOffset = {0, 0, -0.05f};
    return stamp;
}

void WirePanelButton(GameObject* panel, const char* path, KeyCode key, Ref<GameManager> game,
                     void (GameManager::*action)()) {
    Transform* found = panel ? panel->transform().Find(path) : nullptr;
    Button* button = found ? found->gameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr) return;
    button->onClick.Add(
        [game, action] {
            if (game) (game.get()->*action)();
        },
        game);
    button->gameObject().AddComponent<KeyShortcut>(key);
}

}  // namespace

void BuildPlayerControls(GameManager& game, const PlayerRig& rig, const GameScreen& ui,
                         const CounterPoints& counter) {
    LayerMask::SetLayerName(kPropsLayer, "Props");
    auto* input = rig.player->GetComponent<FP_Input>();
    input->mobileInputs = BuildInputs(ui);
    auto* look = rig.player->GetComponent<FirstPersonController>();
    look->cameraPivot = rig.camera ? &rig.camera->transform() : nullptr;
    look->moveSpeed = 0.0f;  // the doorkeeper keeps to his post behind the counter
    look->minPitch = -40.0f;
    look->maxPitch = 45.0f;
    game.playerInteraction = BuildHands(rig, *input);

    const std::vector<Ref<Transform>>& table = counter.table;
    if (table.size() > static_cast<size_t>(kRedStampSpot)) {
        BuildStamp("StampGreen", StampType::Green, palette::green, "YES", *table[kGreenStampSpot],
                   rig);
        BuildStamp("StampRed", StampType::Red, palette::red, "NO", *table[kRedStampSpot], rig);
    }

    Ref<GameManager> owner(game);
    WirePanelButton(ui.vipPanel, "Card/Accept", KeyCode::Y, owner, &GameManager::VipPanelAccept);
    WirePanelButton(ui.vipPanel, "Card/Refuse", KeyCode::N, owner, &GameManager::VipPanelReject);
    WirePanelButton(ui.revivePanel, "Card/Revive", KeyCode::Y, owner, &GameManager::Revive);
    WirePanelButton(ui.revivePanel, "Card/No Thanks", KeyCode::N, owner,
                    &GameManager::NoThanksRevived);
}
