/*
 * Assembles the first-person player while its object is switched off, then wakes it and returns
 * pointers to the parts that later building steps need. Body, camera rig, head and camera are
 * nested, and the hands are built on the camera's transform, so turning an outer level carries the
 * inner ones along. DressHand is handed over as a callback that covers the forearm and hand bone
 * it is given with simple shapes.
 */
#include "scenes/game/PlayerRigBuilder.h"

#include "engine/anim/FirstPersonController.h"
#include "game/Layers.h"
#include "game/player/FP_Input.h"
#include "game/player/PlayerHandsBuilder.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// Measured from the player's origin, so a player standing at height 0 sees from 1.62.
constexpr float kEyeHeight = 1.62f;

// A sleeve with a gold cuff and a rounded hand with a thumb, reaching forward (+z).
void DressHand(const PlayerHands::Hand& hand, HandSide handSide) {
    // Mirrors the thumb: for the left hand it sits at x +0.05 with a roll of -40, for the right at
    // x -0.05 with +40, so both point inward.
    float side = handSide == HandSide::Left ? -1.0f : 1.0f;
    Material* sleeve = Material::Create("Uniform Sleeve", palette::navy);
    Material* skin = Material::Create("Player Skin", Color::FromRGBA8(236, 184, 146));
    // Capsules and cylinders stand along their own y axis. The 90 degrees about x lay them along
    // z, so the second size number is the length along the arm.
    Add(*hand.forearm, {
                           {.name = "Sleeve",
                            .shape = PrimitiveType::Capsule,
                            .position = {0, 0, -0.05f},
                            .size = {0.11f, 0.16f, 0.11f},
                            .euler = {90, 0, 0},
                            .material = sleeve},
                           {.name = "Cuff",
                            .shape = PrimitiveType::Cylinder,
                            .position = {0, 0, 0.1f},
                            .size = {0.12f, 0.025f, 0.12f},
                            .euler = {90, 0, 0},
                            .material = Materials::Gold()},
                       });
    // "Thumb1" is named like the hand's thumb bone, so the animator curls it with the grip.
    Add(*hand.bone, {
                        {.name = "Palm",
                         .shape = PrimitiveType::Sphere,
                         .position = {0, 0, 0.03f},
                         .size = {0.1f, 0.07f, 0.13f},
                         .material = skin},
                        {.name = "Thumb1",
                         .shape = PrimitiveType::Capsule,
                         .position = {-side * 0.05f, 0.01f, 0.03f},
                         .size = {0.035f, 0.05f, 0.035f},
                         .euler = {70, 0, side * 40},
                         .material = skin},
                        {.name = "Fingers",
                         .shape = PrimitiveType::Capsule,
                         .position = {0, -0.01f, 0.1f},
                         .size = {0.085f, 0.05f, 0.05f},
                         .euler = {90, 0, 0},
                         .material = skin},
                    });
}

}  // namespace

PlayerRig BuildPlayerRig(Vector3 standAt, Transform* sellPos) {
    PlayerRig rig;
    rig.player = GameObject::Create("Player");
    rig.player->SetActive(false);  // wired first, so that it wakes up complete
    rig.player->transform().setPosition(standAt);
    rig.player->AddComponent<FP_Input>();
    rig.player->AddComponent<FirstPersonController>();
    PlayerInteraction* hands = rig.hands = rig.player->AddComponent<PlayerInteraction>();
    hands->sellPos = sellPos;

    Transform& cameraRig = ChildAt("Camera Rig", rig.player->transform(), {0, kEyeHeight, 0});
    // The fixed 7 degree tilt has a level of its own because the controls builder makes the camera
    // below it the look pivot; looking around therefore does not overwrite the tilt.
    Transform& head = ChildAt("Head", cameraRig, {0, 0, 0}, {7, 0, 0});
    GameObject* eye = GameObject::Create("Main Camera", &head);
    eye->tag = "MainCamera";
    rig.camera = eye->AddComponent<Camera>();
    rig.camera->fieldOfView = 60.0f;
    // Geometry nearer than this is cut away, and the hands are close to the eye, so a larger value
    // can slice into them.
    rig.camera->nearClipPlane = 0.05f;
    // The X-ray layer is for the tablet's camera alone: bones and hidden weapons.
    rig.camera->cullingMask = ~Layers::Mask(Layers::XRay);
    Transform& view = eye->transform();
    hands->playerCamera = &view;

    // Has to run before the two assignments below, which take the hands and the grab point from
    // its result.
    PlayerHands& rigHands = PlayerHandsBuilder::Build(view, DressHand);
    hands->hands = &rigHands;
    hands->grabPoint = rigHands.grabPoint;
    // The components are awake from here on, but their input, layers and walk settings arrive
    // later, in BuildPlayerControls. Code that runs on waking cannot count on those.
    rig.player->SetActive(true);
    return rig;
}
