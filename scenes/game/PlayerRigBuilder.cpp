#include "scenes/game/PlayerRigBuilder.h"

#include "engine/anim/FirstPersonController.h"
#include "game/player/FP_Input.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr float kEyeHeight = 1.62f;

Transform* Marker(const char* name, Transform& parent, Vector3 position, Vector3 euler = {}) {
    Transform& marker = GameObject::Create(name, &parent)->transform();
    marker.setLocalPosition(position);
    marker.setLocalEulerAngles(euler);
    return &marker;
}

struct Hand {
    Transform* rig;
    Transform* bone;
};

// A sleeve with a gold cuff and a rounded hand with a thumb, reaching forward (+z).
Hand BuildHand(Transform& camera, const char* name, float side) {
    Material* sleeve = Material::Create("Uniform Sleeve", palette::navy);
    Material* cuff = Metal("Cuff", palette::gold, Color::FromRGBA8(30, 20, 0));
    Material* skin = Material::Create("Player Skin", Color::FromRGBA8(236, 184, 146));
    Transform* rig = Marker(name, camera, {side * 0.3f, -0.29f, 0.44f}, {4, -side * 10, 0});
    Transform* forearm = Marker("Forearm", *rig, {0, 0, 0});
    Shape(PrimitiveType::Capsule, "Sleeve", {0, 0, -0.05f}, {0.11f, 0.16f, 0.11f}, sleeve, forearm,
          {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Cuff", {0, 0, 0.1f}, {0.12f, 0.025f, 0.12f}, cuff, forearm,
          {90, 0, 0});
    Transform* hand = Marker("Hand", *forearm, {0, 0, 0.19f});
    Shape(PrimitiveType::Sphere, "Palm", {0, 0, 0.03f}, {0.1f, 0.07f, 0.13f}, skin, hand);
    Shape(PrimitiveType::Capsule, "Thumb1", {-side * 0.05f, 0.01f, 0.03f}, {0.035f, 0.05f, 0.035f},
          skin, hand, {70, 0, side * 40});
    Shape(PrimitiveType::Capsule, "Fingers", {0, -0.01f, 0.1f}, {0.085f, 0.05f, 0.05f}, skin, hand,
          {90, 0, 0});
    return {rig, hand};
}

}  // namespace

PlayerRig BuildPlayerRig(Vector3 standAt, Transform* sellPos) {
    PlayerRig rig;
    rig.player = GameObject::Create("Player");
    rig.player->transform().setPosition(standAt);
    rig.player->AddComponent<FP_Input>();
    rig.player->AddComponent<FirstPersonController>();
    PlayerInteraction* hands = rig.hands = rig.player->AddComponent<PlayerInteraction>();
    hands->sellPos = sellPos;

    Transform* cameraRig = Marker("Camera Rig", rig.player->transform(), {0, kEyeHeight, 0});
    Transform* head = Marker("Head", *cameraRig, {0, 0, 0}, {7, 0, 0});
    GameObject* eye = GameObject::Create("Main Camera", head);
    eye->tag = "MainCamera";
    rig.camera = eye->AddComponent<Camera>();
    rig.camera->fieldOfView = 60.0f;
    rig.camera->nearClipPlane = 0.05f;
    Transform& view = eye->transform();
    hands->playerCamera = &view;

    Hand right = BuildHand(view, "RHand Rig", 1.0f);
    rig.rightHandRig = right.rig;
    hands->RHandBone = right.bone;
    hands->grabPoint = Marker("Grab Point", *right.bone, {0, 0.02f, 0.09f});
    hands->RHidePos = Marker("RHidePos", view, {0.34f, -0.9f, 0.25f});
    hands->RStartGrabPos = Marker("RStartGrabPos", view, {0.22f, -0.2f, 0.85f});
    hands->RGrabPos = Marker("RGrabPos", view, {0.28f, -0.3f, 0.5f}, {6, -8, 0});
    hands->RHandStampRot = Marker("RHandStampRot", view, {0, 0, 0}, {70, 0, 0});
    hands->RHandTaserRot = Marker("RHandTaserRot", view, {0, 0, 0}, {-10, -25, 0});
    hands->RPunchPos = Marker("RPunchPos", view, {0.05f, -0.05f, 1.15f});
    hands->RPunchIdlePos = Marker("RPunchIdlePos", view, {0, 0, 0.19f});
    hands->RRigPunchIdlePos =
        Marker("RRigPunchIdlePos", view, {0.24f, -0.26f, 0.48f}, {-10, -12, 0});
    hands->RHandGrabIdlePos = Marker("RHandGrabIdlePos", view, {0, 0, 0.19f}, {0, 0, -15});
    hands->RHandloadHammerPos = Marker("RHandloadHammerPos", view, {0, 0.06f, 0.12f}, {-60, 0, 0});
    hands->RHandhitHammerPos = Marker("RHandhitHammerPos", view, {0, -0.04f, 0.24f}, {50, 0, 0});

    Hand left = BuildHand(view, "LHand Rig", -1.0f);
    rig.leftHandRig = left.rig;
    hands->LHandBone = left.bone;
    hands->LHidePos = Marker("LHidePos", view, {-0.34f, -0.9f, 0.25f});
    hands->LGrabPos = Marker("LGrabPos", view, {-0.24f, -0.26f, 0.48f}, {-10, 12, 0});
    hands->LPunchPos = Marker("LPunchPos", view, {-0.05f, -0.05f, 1.15f});
    hands->LPunchIdlePos = Marker("LPunchIdlePos", view, {0, 0, 0.19f});
    Marker("LPunchCollider", *left.bone, {0, 0, 0.08f});  // where the left fist will touch
    return rig;
}
