/*
 * Ties an X-ray view to the tablet being held. Grab leads to Activate, which subscribes to the
 * sound setting at once and schedules Raise; Raise brings up the screen, camera and hum, and
 * LateUpdate aims the camera while it is enabled. Drop leads to DeActivate, which cancels what is
 * pending and undoes the rest.
 */
#include "game/tools/XRayTablet.h"

#include "engine/core/Wired.h"
#include "game/player/PlayerHands.h"
#include "game/session/GameManager.h"
#include "game/session/Settings.h"

using engine::Tween;

void XRayTablet::Awake() {
    Grabbable::Awake();
    engine::Wired(*this, {{"XRayCam", XRayCam}, {"XRayScreen", XRayScreen}});
    // Taken before any scaling: Raise grows the screen to this size and DeActivate restores it.
    if (XRayScreen) screenSize_ = XRayScreen->transform().localScale();
    if (XRayCam) XRayCam->setEnabled(false);
    if (XRayScreen) XRayScreen->SetActive(false);
}

void XRayTablet::OnDisable() {
    Unsubscribe();
    if (XraySoundLoop) XraySoundLoop->Stop();
}

void XRayTablet::LateUpdate() {
    if (!XRayCam || !XRayCam->enabled()) return;
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !game->playerCamera) return;
    const engine::Transform& eye = game->playerCamera->transform();
    // With the eye at height 1.6 and looking level, the camera aims 3.8 ahead at height 1.4.
    engine::Vector3 focus = eye.position() + eye.forward() * kFocusDistance;
    XRayCam->transform().LookAt(focus + engine::Vector3::down() * kFocusDrop, eye.up());
}

void XRayTablet::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    Activate();
}

void XRayTablet::Drop() {
    Grabbable::Drop();
    DeActivate();
}

void XRayTablet::Activate() {
    // Activating twice in a row must not leave two handlers on the event or two pending raises, so
    // the old ones go first.
    Unsubscribe();
    sfxToken_ = Settings::OnSfxChanged.Add([this](bool enabled) { SfxUpdate(enabled); },
                                           engine::Ref<engine::Object>(this));
    subscribed_ = true;
    raising_.Kill();
    raising_ = Tween::DelayedCall(
        kRaiseDelay, *this, [this] { Raise(); }, false);
}

// A second after the grab: both hands round the tablet, the screen grows in, the camera and
// the hum start.
void XRayTablet::Raise() {
    if (PlayerHands* hands = Hands()) hands->MoveToPose(kHoldPose, kHandsSeconds);
    if (XRayScreen) {
        engine::Transform& screen = XRayScreen->transform();
        // Shrunk before it is shown, so that the screen does not appear at full size first.
        screen.setLocalScale(engine::Vector3::zero());
        XRayScreen->SetActive(true);
        screenScale_.Kill();
        screenScale_ = Tween::Scale(screen, screenSize_, kScreenScaleSeconds);
    }
    if (XRayCam) XRayCam->setEnabled(true);
    if (Settings::isSfx() && XraySoundLoop) XraySoundLoop->Play();
}

void XRayTablet::DeActivate() {
    // A drop within the first second would otherwise still raise the screen and start the camera
    // afterwards.
    raising_.Kill();
    screenScale_.Kill();
    if (XRayScreen) {
        // The growth may have been stopped halfway, so the full size is put back.
        XRayScreen->transform().setLocalScale(screenSize_);
        XRayScreen->SetActive(false);
    }
    if (XRayCam) XRayCam->setEnabled(false);
    Unsubscribe();
    if (XraySoundLoop) XraySoundLoop->Stop();
}

void XRayTablet::SfxUpdate(bool enabled) {
    if (!XraySoundLoop) return;
    if (enabled) {
        if (!XraySoundLoop->isPlaying()) XraySoundLoop->Play();
    } else {
        XraySoundLoop->Stop();
    }
}

void XRayTablet::Unsubscribe() {
    // OnDisable, Activate and DeActivate all come through here; the flag keeps a token from being
    // removed twice.
    if (!subscribed_) return;
    Settings::OnSfxChanged.Remove(sfxToken_);
    subscribed_ = false;
}
