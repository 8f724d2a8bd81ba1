#pragma once

#include <array>

#include "engine/core/Ref.h"

namespace engine {

class Transform;

enum class HandSide { Left, Right };

// The bones of a first-person hand under its rig: "Forearm" at the rig, pointing along +z, then
// "Hand" at the wrist and two segments per finger ("Thumb1", "Thumb2", "Index1", ... "Pinky2").
// The hand animator poses the forearm and fingers and never the "Hand" bone, which the game
// moves directly (stamping, punching).
struct HandRig {
    static constexpr int kFingerBones = 10;
    static constexpr const char* kFingerNames[kFingerBones] = {
        "Thumb1",  "Thumb2", "Index1", "Index2", "Middle1",
        "Middle2", "Ring1",  "Ring2",  "Pinky1", "Pinky2"};

    Ref<Transform> forearm;
    Ref<Transform> hand;
    std::array<Ref<Transform>, kFingerBones> fingers;
};

class HandRigBuilder {
public:
    static constexpr float kForearmLength = 0.26f;
    static HandRig Build(Transform& rig, HandSide side);
};

}  // namespace engine
