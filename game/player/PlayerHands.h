#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HandRigBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/player/HandPose.h"

// The player's two hands. Each is a rig under the camera carrying an animator (grip, fist,
// throw, scan) and a hand bone that poses move directly; every pose of the table has a marker.
// Tools and props ask for poses and gestures by name and never touch the rig themselves.
// Invariant: a hand's animator is off exactly while its bone is away from rest on a swing.
class PlayerHands : public engine::Behaviour {
public:
    struct Hand {
        engine::Ref<engine::Animator> animator;  // on the rig object that rig poses move
        engine::Ref<engine::Transform> forearm;
        engine::Ref<engine::Transform> bone;
    };
    struct Marker {
        const HandPose* pose = nullptr;
        engine::Ref<engine::Transform> point;
    };

    Hand right;
    Hand left;
    std::vector<Marker> markers;
    // Where held items sit, on the right hand bone.
    engine::Ref<engine::Transform> grabPoint;

    void Awake() override;

    // [SECTION] poses by name
    // At once, every row of the pose (of one hand, when a side is given).
    void Place(std::string_view pose);
    void Place(std::string_view pose, engine::HandSide side);
    // Over `seconds`; a bone pose other than rest takes the bone from the animator until
    // Rest. The handle ends when the pose is reached.
    engine::Tween MoveToPose(std::string_view pose, float seconds);
    engine::Tween MoveToPose(std::string_view pose, float seconds, engine::Ease ease);
    // The hand bone to a point in the world, as a swing's strike.
    engine::Tween Reach(engine::HandSide side, engine::Vector3 point, float seconds);
    // The same, turning the bone to the rotation of a bone pose on the way (a hammer's blow).
    engine::Tween Strike(engine::HandSide side, std::string_view pose, engine::Vector3 point,
                         float seconds);
    // The whole hand jolts by `offset` (in the camera's space) and comes back over twice
    // `seconds`, ending exactly where it was: a recoil.
    engine::Tween Kick(engine::HandSide side, engine::Vector3 offset, float seconds);
    // Back to the rest pose; the animator has the hand again once it is there.
    engine::Tween Rest(engine::HandSide side, float seconds);
    void Hide(engine::HandSide side) { Place("Hidden", side); }
    engine::Vector3 HandPosition(engine::HandSide side) const;
    // The marker of a one-row pose, e.g. an aim point; null for an unknown name.
    engine::Transform* MarkerOf(std::string_view pose, engine::HandSide side) const;

    // [SECTION] the animators
    void SetGrip(bool closed);
    void SetFist(engine::HandSide side, bool clenched);
    // A one-shot move of the hand's animator: "Throw", "Scan".
    void Gesture(std::string_view gesture, engine::HandSide side = engine::HandSide::Right);
    void CancelGesture(std::string_view gesture, engine::HandSide side = engine::HandSide::Right);
    // The animator has the hand again at once, wherever the bone is.
    void Relax(engine::HandSide side);

private:
    Hand& HandOf(engine::HandSide side) { return side == engine::HandSide::Left ? left : right; }
    const Hand& HandOf(engine::HandSide side) const {
        return side == engine::HandSide::Left ? left : right;
    }
    engine::Transform* PartOf(const HandPose& pose);
    void PlaceRow(const Marker& row);
    std::vector<const Marker*> RowsOf(std::string_view pose, const engine::HandSide* side) const;
    engine::Tween MoveRows(std::string_view pose, float seconds, const engine::Ease* ease);
};
