/*
 * Carries values between a tween's record and what it animates, switching on the kind.
 * CaptureStart runs as playback starts and turns the current value and the wanted end into start
 * and change; rotations fill two quaternions and text fills its reveal state instead. ApplyValue
 * then needs only the eased progress and a loop number to write a value, so it relies on
 * CaptureStart having run first. Clear empties the record for its next use.
 */
#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <utility>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

Vector3 Xyz(Vector4 v) {
    return {v.x, v.y, v.z};
}
Vector4 FromVector3(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

// T is a whole function signature, such as void(float). std::get throws when the holder has
// another alternative, so a record's kind must agree with the types of its getter and setter.
template <class T, class Variant>
const std::function<T>& Get(const Variant& holder) {
    return std::get<std::function<T>>(holder);
}

}  // namespace

// Only for the transform kinds, whose target is always a Transform.
Transform* TweenRecord::transform() const {
    return static_cast<Transform*>(target.get());
}

void TweenRecord::CaptureStart() {
    switch (kind) {
        case TweenKind::Position:
            start = FromVector3(transform()->position());
            break;
        case TweenKind::LocalPosition:
            start = FromVector3(transform()->localPosition());
            break;
        case TweenKind::Scale:
            start = FromVector3(transform()->localScale());
            break;
        case TweenKind::Euler:
        case TweenKind::LocalEuler: {
            Vector3 from = kind == TweenKind::Euler ? transform()->eulerAngles()
                                                    : transform()->localEulerAngles();
            start = FromVector3(from);
            // Each axis turns by its wrapped angle difference. Going from 350 to 10, plain
            // subtraction would give a turn of -340; the early return keeps the last line from
            // putting that back.
            if (!relative && rotateMode == RotateMode::Fast) {
                change = {Mathf::DeltaAngle(from.x, end.x), Mathf::DeltaAngle(from.y, end.y),
                          Mathf::DeltaAngle(from.z, end.z), 0.0f};
                return;
            }
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            fromRotation = kind == TweenKind::Rotation ? transform()->rotation()
                                                       : transform()->localRotation();
            // Overwrites toRotation, so a second capture would add the turn twice. Start, the
            // caller, runs only for a tween that is not running yet.
            if (relative) toRotation = fromRotation * toRotation;
            return;
        case TweenKind::Float:
            // With fixedStart the start already in the record stands and the getter is not called.
            if (!fixedStart) start = {Get<float()>(getter)(), 0.0f, 0.0f, 0.0f};
            break;
        case TweenKind::Vector2:
            if (!fixedStart) {
                Vector2 from = Get<Vector2()>(getter)();
                start = {from.x, from.y, 0.0f, 0.0f};
            }
            break;
        case TweenKind::Vector3:
            if (!fixedStart) start = FromVector3(Get<Vector3()>(getter)());
            break;
        case TweenKind::Color:
            if (!fixedStart) {
                Color from = Get<Color()>(getter)();
                start = {from.r, from.g, from.b, from.a};
            }
            break;
        case TweenKind::Text: {
            const auto& read = Get<std::string()>(getter);
            // An empty getter function means that the text starts from an empty string.
            text.Reset(read ? read() : std::string(), textTo, richText);
            // No clamped count equals -1, so the first ApplyValue always reaches the setter.
            revealed = -1;
            return;
        }
        case TweenKind::Call:
        case TweenKind::Sequence:
            return;
    }
    // A relative end is itself the offset. With start 2 and end 5, change is 5 and the tween
    // reaches 7; otherwise change is 3 and it reaches 5.
    change = relative ? end : end - start;
}

void TweenRecord::ApplyValue(float eased, int loopIndex) {
    float steps = loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    // Incremental loops continue from where the last one ended: start 0, change 10, loop 2 at
    // eased 0.5 gives 25.
    Vector4 value = start + change * (steps + eased);
    switch (kind) {
        case TweenKind::Position:
            transform()->setPosition(Xyz(value));
            break;
        case TweenKind::LocalPosition:
            transform()->setLocalPosition(Xyz(value));
            break;
        case TweenKind::Scale:
            transform()->setLocalScale(Xyz(value));
            break;
        case TweenKind::Euler:
            transform()->setRotation(Quaternion::Euler(Xyz(value)));
            break;
        case TweenKind::LocalEuler:
            transform()->setLocalRotation(Quaternion::Euler(Xyz(value)));
            break;
        case TweenKind::Rotation:
            transform()->setRotation(Quaternion::SlerpUnclamped(fromRotation, toRotation, eased));
            break;
        case TweenKind::LocalRotation:
            transform()->setLocalRotation(
                Quaternion::SlerpUnclamped(fromRotation, toRotation, eased));
            break;
        case TweenKind::Float:
            Get<void(float)>(setter)(value.x);
            break;
        case TweenKind::Vector2:
            Get<void(Vector2)>(setter)({value.x, value.y});
            break;
        case TweenKind::Vector3:
            Get<void(Vector3)>(setter)(Xyz(value));
            break;
        case TweenKind::Color:
            Get<void(Color)>(setter)({value.x, value.y, value.z, value.w});
            break;
        case TweenKind::Text: {
            // The count is clamped because an ease may leave the range 0 to 1. Ten characters at
            // 0.54 show 5.
            int shown = std::clamp(Mathf::RoundToInt(text.length() * eased), 0, text.length());
            // Most steps reveal no new character; those skip composing the string and calling the
            // setter.
            if (shown == revealed) break;
            revealed = shown;
            Get<void(const std::string&)>(setter)(text.Compose(shown));
            break;
        }
        case TweenKind::Call:
        case TweenKind::Sequence:
            break;
    }
}

void TweenRecord::Clear() {
    // Assigning a fresh record would drop the items buffer, so it is moved aside, emptied and
    // moved back. The serial falls to 0, which stops old handles from resolving.
    std::vector<SequenceItem> keptItems = std::move(items);
    keptItems.clear();
    uint32_t slot = index;
    *this = TweenRecord();
    index = slot;
    items = std::move(keptItems);
}

}  // namespace engine
