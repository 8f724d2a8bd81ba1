#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/DecalPainter.h"
#include "game/Layers.h"
#include "game/props/LoopingSound.h"
#include "game/props/SwitchedProp.h"

// A spray can that use switches on and off. While on, five times a second it sends a blob of
// paint from its nozzle to the first body part ahead, where it sticks, swells and shrinks away;
// the blobs come from a fixed pool and go back to it, so the can never makes new ones.
class Spray : public SwitchedProp {
public:
    int characterLayer = Layers::Mask(Layers::VisitorBones) | Layers::Mask(Layers::Default);
    float rayDistance = 5.0f;
    engine::Ref<engine::Transform> shootPoint;
    bool isActive = false;
    engine::RaycastHit hitInfo;
    bool CanUse = true;
    engine::Ref<engine::Transform> poolParent;
    std::vector<engine::Ref<engine::GameObject>> sprayBalls;
    float timer = 0.0f;
    float delay = 0.2f;
    float speed = 1.0f;
    engine::Ref<LoopingSound> hissLoop;
    // Paint left on a visitor where a blob lands (cleared when the visitor leaves).
    engine::Ref<engine::DecalPainter> paint;

    static constexpr float kToggleGate = 0.1f;
    static constexpr float kFullSize = 0.5f;
    static constexpr float kShrinkSeconds = 3.0f;
    // A speed of 0 would never arrive.
    static constexpr float kMinSpeed = 0.05f;

    void Awake() override;

    void Activate() override;
    void DeActivate() override;
    void Update() override;

protected:
    bool IsOn() const override { return isActive; }
    bool& UseGate() override { return CanUse; }
    float GateSeconds() const override { return kToggleGate; }

private:
    // A blob away from the pool: where it flies to, and what it rides on there.
    struct BlobFlight {
        engine::Ref<engine::GameObject> blob;
        engine::Ref<engine::Transform> on;
        engine::Vector3 point;
        engine::Vector3 normal;
    };

    void SendBlob();
    int FreeFlight();
    void Land(const BlobFlight& flight);
    void BackToPool(int slot);

    std::vector<BlobFlight> flights_;
};
