#include "game/visitors/VisitorWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void VisitorWeapon::Awake() {
    isVisitorWeapon = true;
    // Its place on the body is no resting place: a dropped weapon returns to the counter.
    GetBackToInitialPosition = true;
    autoGetStartPos = false;
    getBackToTable = true;
    Grabbable::Awake();
    if (coll) coll->setIsTrigger(true);
    SetShapesLayer(Layers::XRay);
}

void VisitorWeapon::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    Grabbable::Grab(grabPoint, grabDur, grabEase);
    if (!hidden_) return;
    hidden_ = false;
    SetShapesLayer(Layers::Props);
}

void VisitorWeapon::SetShapesLayer(int layer) {
    for (engine::Renderer* shape : GetComponentsInChildren<engine::Renderer>(true))
        shape->gameObject().setLayer(layer);
}
