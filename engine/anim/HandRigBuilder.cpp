/*
 * Builds the bone objects of one hand: a forearm at the rig, the hand at its far end, and a chain
 * of two segments per finger below the hand. Positions are written for a right hand, and a left
 * one flips only x, so one table serves both.
 */
#include "engine/anim/HandRigBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

HandRig HandRigBuilder::Build(Transform& rig, HandSide side) {
    float mirror = side == HandSide::Left ? -1.0f : 1.0f;
    HandRig result;
    GameObject* forearm = GameObject::Create("Forearm", &rig);
    GameObject* hand = GameObject::Create("Hand", &forearm->transform());
    hand->transform().setLocalPosition({0, 0, kForearmLength});
    result.forearm = &forearm->transform();
    result.hand = &hand->transform();
    // Knuckles across the back of the hand; the thumb sits inside and lower.
    const Vector3 roots[5] = {{-0.035f, -0.015f, 0.03f},
                              {-0.025f, 0, 0.09f},
                              {-0.008f, 0, 0.095f},
                              {0.01f, 0, 0.09f},
                              {0.026f, 0, 0.08f}};
    const float lengths[5] = {0.035f, 0.045f, 0.05f, 0.045f, 0.035f};
    for (int finger = 0; finger < 5; ++finger) {
        Vector3 root = roots[finger];
        // The thumb root at x -0.035 becomes +0.035 on a left hand.
        root.x *= mirror;
        GameObject* first =
            GameObject::Create(HandRig::kFingerNames[finger * 2], &hand->transform());
        first->transform().setLocalPosition(root);
        GameObject* second =
            GameObject::Create(HandRig::kFingerNames[finger * 2 + 1], &first->transform());
        second->transform().setLocalPosition({0, 0, lengths[finger]});
        // Same order as kFingerNames, so finger 1 fills slots 2 and 3, "Index1" and "Index2".
        result.fingers[finger * 2] = &first->transform();
        result.fingers[finger * 2 + 1] = &second->transform();
    }
    return result;
}

}  // namespace engine
