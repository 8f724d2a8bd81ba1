#pragma once

#include "game/Layers.h"
#include "game/player/Grabbable.h"

// A weapon a visitor hides on the body: on the visitor only the X-ray view shows it (its
// shapes are on the X-ray layer); once the player takes it, it is an ordinary prop in plain
// sight that goes back to the counter, not to the body it came from.
class VisitorWeapon : public Grabbable {
public:
    void Awake() override;
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;

    // Whether it still sits on a visitor, seen only through the X-ray.
    bool hidden() const { return hidden_; }

private:
    void SetShapesLayer(int layer);
    bool hidden_ = true;
};
