#pragma once

#include <span>
#include <string_view>

#include "engine/anim/HandRigBuilder.h"
#include "engine/core/Vector3.h"

// Which part of a hand a pose places. Rig: the whole hand, in the camera's space. Bone: the
// hand bone on its forearm (the animator never poses it). Aim: a point in view the hand
// reaches for; only its position counts.
enum class HandPart { Rig, Bone, Aim };

// One row of the hands' pose table. A pose name may have one row per hand and part: a
// two-handed hold names the same pose for both hands.
struct HandPose {
    std::string_view name;
    engine::HandSide side = engine::HandSide::Right;
    HandPart part = HandPart::Rig;
    engine::Vector3 position;
    engine::Vector3 euler;
};

// Every pose the hands know; a new tool or prop adds its rows here.
std::span<const HandPose> HandPoseTable();
