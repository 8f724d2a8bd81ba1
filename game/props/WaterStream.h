#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"

// The water gun's arc: a ballistic path from the nozzle, rebuilt every frame while the gun
// shoots, that grows from the nozzle, stops at the first thing it meets, splashes there and
// pushes it. Switched off, it drains away from the nozzle end.
class WaterStream : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> waterOrigin;
    engine::Ref<engine::LineRenderer> lineRenderer;
    int resolution = 30;
    float streamForce = 15.0f;
    float segmentSpacing = 0.1f;
    int collisionMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::VisitorBones) |
                        Layers::Mask(Layers::Props);
    engine::Ref<engine::ParticleSystem> splashParticle;
    float growSpeed = 30.0f;
    engine::CoroutineHandle streamRoutine;
    bool isActive = false;
    engine::Ref<engine::GameObject> sphere;
    float waterForce = 2.0f;
    bool CanDoWetDialog = true;

    // Below this a spacing would build no arc in finite steps.
    static constexpr float kMinSpacing = 0.01f;
    static constexpr float kWetDialogPause = 5.0f;

    void Awake() override;
    void Activate();
    void Deactivate() { isActive = false; }

    // How many points an arc of `flightTime` seconds of flight has, the nozzle included.
    int PointCountFor(float flightTime) const;

private:
    engine::Coroutine Grow();
    engine::Coroutine Drain();
    // Builds this frame's arc into points_; true when it ends on something.
    bool BuildArc(float flightTime);
    void Splash(const engine::RaycastHit& hit);
    void SetSplashing(bool splashing);

    std::vector<engine::Vector3> points_;
    engine::CoroutineHandle drainRoutine_;
};
