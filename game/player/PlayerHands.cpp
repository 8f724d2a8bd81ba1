/*
 * Moves the two hands between named poses, at once or by tween, and passes grip, fist and gesture
 * requests to their animators. A pose call goes through RowsOf, which picks the matching markers,
 * and PartOf, which picks the transform a row moves. Reach, Strike and bone moves away from rest
 * switch the hand's animator off first, so that it cannot pose the bone against the tween. They do
 * not switch it on again: the caller has to follow them with Rest or Relax.
 */
#include "game/player/PlayerHands.h"

#include "engine/anim/AnimatorParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Wired.h"
#include "engine/tween/Sequence.h"

using engine::HandParameter;
using engine::HandSide;
using engine::Tween;

namespace {

constexpr std::string_view kRest = "Rest";

}  // namespace

void PlayerHands::Awake() {
    // The forearms are not checked because no method here uses them; the builder hangs the bones
    // and their markers on them.
    bool wired = engine::Wired(*this, {{"right.animator", right.animator},
                                       {"right.bone", right.bone},
                                       {"left.animator", left.animator},
                                       {"left.bone", left.bone},
                                       {"grabPoint", grabPoint}});
    if (!wired) setEnabled(false);
}

// [SECTION] poses by name

std::vector<const PlayerHands::Marker*> PlayerHands::RowsOf(std::string_view pose,
                                                            const HandSide* side) const {
    // A name can cover several rows, for instance one per hand, and a null side takes both hands.
    // The pointers lead into `markers`, so they hold only until that vector changes. An unknown
    // name gives a logged error and an empty list, and the callers' loops then do nothing.
    std::vector<const Marker*> rows;
    for (const Marker& marker : markers)
        if (marker.pose->name == pose && (side == nullptr || marker.pose->side == *side) &&
            marker.point)
            rows.push_back(&marker);
    if (rows.empty()) engine::Log::Error("PlayerHands: no pose named '{}'", pose);
    return rows;
}

engine::Transform* PlayerHands::PartOf(const HandPose& pose) {
    Hand& hand = HandOf(pose.side);
    if (pose.part == HandPart::Rig) return hand.animator ? &hand.animator->transform() : nullptr;
    return hand.bone.get();
}

void PlayerHands::Place(std::string_view pose) {
    for (const Marker* row : RowsOf(pose, nullptr))
        PlaceRow(*row);
}

void PlayerHands::Place(std::string_view pose, HandSide side) {
    for (const Marker* row : RowsOf(pose, &side))
        PlaceRow(*row);
}

void PlayerHands::PlaceRow(const Marker& row) {
    engine::Transform* part = PartOf(*row.pose);
    if (part == nullptr) return;
    if (row.pose->part == HandPart::Aim) {
        part->setPosition(row.point->position());
        return;
    }
    // Local values can be copied straight over because the builder gives a marker the same parent
    // as the part it poses: the forearm for a bone, the hands' holder for a rig.
    part->setLocalPosition(row.point->localPosition());
    part->setLocalRotation(row.point->localRotation());
}

Tween PlayerHands::MoveToPose(std::string_view pose, float seconds) {
    return MoveRows(pose, seconds, nullptr);
}

Tween PlayerHands::MoveToPose(std::string_view pose, float seconds, engine::Ease ease) {
    return MoveRows(pose, seconds, &ease);
}

Tween PlayerHands::MoveRows(std::string_view pose, float seconds, const engine::Ease* ease) {
    engine::Sequence moves = engine::Sequence::Create();
    for (const Marker* row : RowsOf(pose, nullptr)) {
        const HandPose& step = *row->pose;
        engine::Transform* part = PartOf(step);
        if (part == nullptr) continue;
        // A rig row moves the object above the bone, so the animator may stay on. A row named Rest
        // leaves the animator as it is; Rest() and Relax() are what turn it on.
        if (step.part != HandPart::Rig && step.name != kRest)
            HandOf(step.side).animator->setEnabled(false);
        if (step.part == HandPart::Aim) {
            // The aim point is read now, in world space, so turning the camera during the move
            // does not shift the goal.
            moves.Join(Tween::Move(*part, row->point->position(), seconds));
            continue;
        }
        Tween move = Tween::LocalMove(*part, row->point->localPosition(), seconds);
        Tween turn = Tween::LocalRotate(*part, row->point->localEulerAngles(), seconds);
        if (ease != nullptr) {
            move.SetEase(*ease);
            turn.SetEase(*ease);
        }
        moves.Join(move).Join(turn);
    }
    return moves;
}

Tween PlayerHands::Reach(HandSide side, engine::Vector3 point, float seconds) {
    Hand& hand = HandOf(side);
    hand.animator->setEnabled(false);
    return Tween::Move(*hand.bone, point, seconds);
}

Tween PlayerHands::Strike(HandSide side, std::string_view pose, engine::Vector3 point,
                          float seconds) {
    engine::Transform* marker = MarkerOf(pose, side);
    engine::Sequence blow = engine::Sequence::Create().Append(Reach(side, point, seconds));
    // Without a marker for the pose the blow still travels to the point, only unturned.
    if (marker != nullptr)
        blow.Join(Tween::LocalRotate(*HandOf(side).bone, marker->localEulerAngles(), seconds));
    return blow.SetTarget(engine::Ref<engine::Object>(this));
}

Tween PlayerHands::Kick(HandSide side, engine::Vector3 offset, float seconds) {
    engine::Transform& rig = HandOf(side).animator->transform();
    engine::Vector3 start = rig.localPosition();
    engine::Ref<engine::Transform> held(&rig);
    // With the rig at z 0.44 and an offset of -0.04, it is at 0.40 after `seconds` and back at
    // 0.44 after twice that; the callback then writes the exact start.
    return engine::Sequence::Create()
        .Append(Tween::LocalMove(rig, start + offset, seconds))
        .Append(Tween::LocalMove(rig, start, seconds))
        .AppendCallback([held, start] {
            if (held) held->setLocalPosition(start);
        })
        .SetTarget(engine::Ref<engine::Object>(this));
}

Tween PlayerHands::Rest(HandSide side, float seconds) {
    std::vector<const Marker*> rows = RowsOf(kRest, &side);
    engine::Sequence back = engine::Sequence::Create();
    Hand& hand = HandOf(side);
    for (const Marker* row : rows)
        back.Join(Tween::LocalMove(*hand.bone, row->point->localPosition(), seconds))
            .Join(Tween::LocalRotate(*hand.bone, row->point->localEulerAngles(), seconds));
    // Last in the sequence, so the animator takes over only once the bone has arrived.
    back.AppendCallback([this, side] { Relax(side); });
    return back.SetTarget(engine::Ref<engine::Object>(this));  // ends with the hands
}

engine::Vector3 PlayerHands::HandPosition(HandSide side) const {
    return HandOf(side).bone->position();
}

engine::Transform* PlayerHands::MarkerOf(std::string_view pose, HandSide side) const {
    std::vector<const Marker*> rows = RowsOf(pose, &side);
    return rows.empty() ? nullptr : rows.front()->point.get();
}

// [SECTION] the animators

void PlayerHands::SetGrip(bool closed) {
    right.animator->SetBool(HandParameter::Grab, closed);
}

void PlayerHands::SetFist(HandSide side, bool clenched) {
    HandOf(side).animator->SetBool(HandParameter::Punch, clenched);
}

void PlayerHands::Gesture(std::string_view gesture, HandSide side) {
    HandOf(side).animator->SetTrigger(gesture);
}

void PlayerHands::CancelGesture(std::string_view gesture, HandSide side) {
    HandOf(side).animator->ResetTrigger(gesture);
}

void PlayerHands::Relax(HandSide side) {
    HandOf(side).animator->setEnabled(true);
}
