#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// The player's body as the scene lays it out: the camera, the grab point, both hand rigs with
// their bones, and the pose markers the hands move between (hidden, reaching, holding, punch
// stance and punch targets, tool-specific bone turns). The interaction controller and the
// props read these places; this holder only names them.
class PlayerRig : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<engine::Transform> grabPoint;
    engine::Ref<engine::Transform> sellPos;

    engine::Ref<engine::Transform> RHandRig;
    engine::Ref<engine::Transform> RHidePos;
    engine::Ref<engine::Transform> RStartGrabPos;
    engine::Ref<engine::Transform> RGrabPos;
    engine::Ref<engine::Transform> RHandBone;
    engine::Ref<engine::Transform> RHandStampRot;
    engine::Ref<engine::Transform> RHandTaserRot;
    engine::Ref<engine::Transform> RPunchPos;
    engine::Ref<engine::Transform> RPunchIdlePos;
    engine::Ref<engine::Transform> RRigPunchIdlePos;
    engine::Ref<engine::Transform> RHandGrabIdlePos;
    engine::Ref<engine::Transform> RHandloadHammerPos;
    engine::Ref<engine::Transform> RHandhitHammerPos;

    engine::Ref<engine::Transform> LHandRig;
    engine::Ref<engine::Transform> LHidePos;
    engine::Ref<engine::Transform> LHandBone;
    engine::Ref<engine::Transform> LGrabPos;
    engine::Ref<engine::Transform> LPunchPos;
    engine::Ref<engine::Transform> LPunchIdlePos;
    engine::Ref<engine::Transform> LPunchCollider;
};
