/*
 * Creates tween records in TweenSystem and hands out handles to them. A handle holds only an index
 * and a serial, and its methods look the record up again on each call, so a handle whose tween has
 * ended finds nothing and the call has no effect. The factories fill in the kind, the end value
 * and the accessors; the chained setters then change the same record. Simple settings and pausing
 * are written straight into the record, while killing, completing and restarting go through the
 * system.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

TweenRecord* Find(uint32_t index, uint32_t serial) {
    return TweenSystem::Find(index, serial);
}

// A nested tween's place on its sequence's timeline was fixed when it was added.
bool RefusedWhenNested(const TweenRecord& record, const char* setting) {
    if (!record.nested()) return false;
    Log::Error("Tween.{}: a tween inside a sequence keeps the timing it was added with", setting);
    return true;
}

bool IsTransformKind(TweenKind kind) {
    // Relies on the transform kinds standing together in TweenKind, with Position first and Scale
    // last. A kind inserted between them would count as a transform kind, and SetTarget would
    // refuse it.
    return kind >= TweenKind::Position && kind <= TweenKind::Scale;
}

// Every numeric value type is widened to a Vector4, so one pair of start and end fields serves
// them all. Unused components are zero; a colour uses all four, with alpha last.
Vector4 ToVector4(float value) {
    return {value, 0.0f, 0.0f, 0.0f};
}
Vector4 ToVector4(Vector2 value) {
    return {value.x, value.y, 0.0f, 0.0f};
}
Vector4 ToVector4(Vector3 value) {
    return {value.x, value.y, value.z, 0.0f};
}
Vector4 ToVector4(Color value) {
    return {value.r, value.g, value.b, value.a};
}

// The transform is stored only as the record's target, which is why SetTarget refuses to replace
// it. Quaternion rotations pass an empty end and fill in toRotation afterwards.
TweenRecord& MakeTransformTween(TweenKind kind, Transform& target, Vector4 end, float duration) {
    TweenRecord& record = TweenSystem::Get().Create(kind, duration, Ref<Object>(&target));
    record.end = end;
    return record;
}

// The kind passed in has to match T, because the same getter and setter fields take functions of
// several value types.
template <class T>
TweenRecord* MakeAccessorTween(TweenKind kind, std::function<T()> getter,
                               std::function<void(T)> setter, T to, float duration,
                               Ref<Object> target) {
    // Checked before Create, so a refused call leaves no record behind. The null result becomes a
    // null handle in Of, and calls chained onto it do nothing.
    if (!getter || !setter) {
        Log::Error("Tween.To needs both a getter and a setter");
        return nullptr;
    }
    TweenRecord& record = TweenSystem::Get().Create(kind, duration, std::move(target));
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.end = ToVector4(to);
    return &record;
}

}  // namespace

// [SECTION] settings

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (TweenRecord* record = Find(index_, serial_)) {
        // Unset is replaced by the default in force now; a later setDefaultEase does not change
        // this tween. The record exists, so Active() is used without a null check.
        record->ease = ease == Ease::Unset ? TweenSystem::Active()->defaultEase : ease;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    TweenRecord* record = Find(index_, serial_);
    if (record != nullptr && !RefusedWhenNested(*record, "SetDelay")) {
        // A negative delay counts as none.
        record->delay = std::max(0.0f, seconds);
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    TweenRecord* record = Find(index_, serial_);
    if (record != nullptr && !RefusedWhenNested(*record, "SetLoops")) {
        // Any negative count becomes -1, the mark for endless looping, and 0 becomes 1, so -5 is
        // stored as -1 and 3 stays 3. Duration tests for the negative value.
        record->loops = count < 0 ? -1 : std::max(1, count);
        record->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // Only the flag is stored; the end value stays as it was given.
    if (TweenRecord* record = Find(index_, serial_)) record->relative = relative;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    if (TweenRecord* record = Find(index_, serial_)) record->unscaled = unscaledTime;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLink(GameObject& object, LinkBehaviour behaviour) {
    if (TweenRecord* record = Find(index_, serial_)) {
        // A tween has one link, so a second call replaces the object and the behaviour of the
        // first.
        record->link = Ref<GameObject>(object);
        record->hasLink = true;
        record->linkBehaviour = behaviour;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetId(int id) {
    if (TweenRecord* record = Find(index_, serial_)) {
        record->id = id;
        // Any integer is a valid id, 0 included, so a separate flag tells whether one was set.
        // KillById checks it.
        record->hasId = true;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(Ref<Object> target) {
    TweenRecord* record = Find(index_, serial_);
    if (record == nullptr) return self();
    if (IsTransformKind(record->kind)) {
        Log::Error("Tween.SetTarget: a transform tween keeps its transform as target");
        return self();
    }
    // The handle has to be read before the next line moves `target` away. Index 0 stands for no
    // object, so an empty Ref takes the tween out of reach of KillByTarget.
    record->hasTarget = target.handle().index != 0;
    record->target = std::move(target);
    return self();
}

// [SECTION] callbacks

template <class Self>
Self& TweenHandle<Self>::SetCallback(std::function<void()> TweenRecord::*slot,
                                     std::function<void()> callback) {
    // `slot` points to a member of TweenRecord, which lets one body serve all five callbacks. Each
    // slot holds a single function: setting it again replaces the earlier one, and an empty
    // function clears it.
    if (TweenRecord* record = Find(index_, serial_)) record->*slot = std::move(callback);
    return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    return SetCallback(&TweenRecord::onStart, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    return SetCallback(&TweenRecord::onUpdate, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    return SetCallback(&TweenRecord::onStepComplete, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    return SetCallback(&TweenRecord::onComplete, std::move(callback));
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    return SetCallback(&TweenRecord::onKill, std::move(callback));
}

// [SECTION] control

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (TweenRecord* record = Find(index_, serial_)) TweenSystem::Active()->Kill(*record, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (TweenRecord* record = Find(index_, serial_)) TweenSystem::Active()->Complete(*record);
}

template <class Self>
void TweenHandle<Self>::Pause() {
    // Position and loop are left alone, so Play goes on from the same place.
    if (TweenRecord* record = Find(index_, serial_)) record->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (TweenRecord* record = Find(index_, serial_)) record->paused = false;
}

template <class Self>
void TweenHandle<Self>::Restart() {
    if (TweenRecord* record = Find(index_, serial_)) TweenSystem::Active()->Restart(*record);
}

// [SECTION] state

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Find(index_, serial_) != nullptr;
}

// Tests the pause flag alone, so it is also true while the tween waits in its delay; state() tells
// the two apart.
template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const TweenRecord* record = Find(index_, serial_);
    return record != nullptr && !record->paused;
}

template <class Self>
TweenState TweenHandle<Self>::state() const {
    const TweenRecord* record = Find(index_, serial_);
    if (record == nullptr) return TweenState::Inactive;
    // Tested before the delay, so a tween paused while waiting reports Paused, not Waiting.
    if (record->paused) return TweenState::Paused;
    if (!record->started() || !record->delayDone) return TweenState::Waiting;
    return TweenState::Playing;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    const TweenRecord* record = Find(index_, serial_);
    if (record == nullptr) return 0.0f;
    // Multiplied as double, so that many loops do not cost precision before the final narrowing.
    // With a duration of 2, three loops done and a position of 0.5, the result is 6.5, or 0.5
    // without loops.
    double loopsDone = includeLoops ? record->loop * static_cast<double>(record->duration) : 0.0;
    return static_cast<float>(loopsDone + record->position);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const TweenRecord* record = Find(index_, serial_);
    if (record == nullptr) return 0.0f;
    if (!includeLoops) return record->duration;
    // Must come before the product, which would turn the -1 of an endless tween into a negative
    // length. Three loops of 2 seconds give 6.
    if (record->loops < 0) return std::numeric_limits<float>::infinity();
    return record->duration * static_cast<float>(record->loops);
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const TweenRecord* record = Find(index_, serial_);
    if (record == nullptr) return 0;
    // While the tween runs, `loop` is the number of loops behind it, so 1 in the middle of the
    // second. Once it has finished, the count that was set is returned instead.
    return record->finished ? record->loops : record->loop;
}

// The members of TweenHandle are defined in this file only, so other files link against these two
// instantiations. A new handle type needs its own line here, below the definitions.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// [SECTION] making tweens

Tween::Tween(const Sequence& sequence) : TweenHandle(sequence.index_, sequence.serial_) {}

// Turns a null record into the null handle, which carries a refused creation through to the
// caller.
Tween Tween::Of(const TweenRecord* record) {
    return record != nullptr ? Tween(record->index, record->serial) : Tween();
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    return Of(&MakeTransformTween(TweenKind::Position, target, ToVector4(to), duration));
}

Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
    return Of(&MakeTransformTween(TweenKind::LocalPosition, target, ToVector4(to), duration));
}

// The angles are stored as given, without wrapping: 450 degrees stays 450. A quaternion could not
// keep that extra whole turn, which FastBeyond360 needs.
Tween Tween::Rotate(Transform& target, Vector3 eulerDegrees, float duration, RotateMode mode) {
    TweenRecord& record =
        MakeTransformTween(TweenKind::Euler, target, ToVector4(eulerDegrees), duration);
    record.rotateMode = mode;
    return Of(&record);
}

Tween Tween::LocalRotate(Transform& target, Vector3 eulerDegrees, float duration, RotateMode mode) {
    TweenRecord& record =
        MakeTransformTween(TweenKind::LocalEuler, target, ToVector4(eulerDegrees), duration);
    record.rotateMode = mode;
    return Of(&record);
}

Tween Tween::Rotate(Transform& target, Quaternion to, float duration) {
    // The goal goes into toRotation, so the Vector4 end stays empty, and no RotateMode applies.
    TweenRecord& record = MakeTransformTween(TweenKind::Rotation, target, {}, duration);
    record.toRotation = to;
    return Of(&record);
}

Tween Tween::LocalRotate(Transform& target, Quaternion to, float duration) {
    TweenRecord& record = MakeTransformTween(TweenKind::LocalRotation, target, {}, duration);
    record.toRotation = to;
    return Of(&record);
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    return Of(&MakeTransformTween(TweenKind::Scale, target, ToVector4(to), duration));
}

Tween Tween::Scale(Transform& target, float uniform, float duration) {
    return Scale(target, Vector3(uniform, uniform, uniform), duration);
}

// The four To overloads differ only in value type and kind. The getter is stored, not called, at
// this point. What both functions capture must live as long as the tween; passing the owner as
// `target` ends the tween with it.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration, Ref<Object> target) {
    return Of(MakeAccessorTween(TweenKind::Float, std::move(getter), std::move(setter), to,
                                duration, std::move(target)));
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                float duration, Ref<Object> target) {
    return Of(MakeAccessorTween(TweenKind::Vector2, std::move(getter), std::move(setter), to,
                                duration, std::move(target)));
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                float duration, Ref<Object> target) {
    return Of(MakeAccessorTween(TweenKind::Vector3, std::move(getter), std::move(setter), to,
                                duration, std::move(target)));
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                float duration, Ref<Object> target) {
    return Of(MakeAccessorTween(TweenKind::Color, std::move(getter), std::move(setter), to,
                                duration, std::move(target)));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter,
                   Ref<Object> target) {
    // Only the setter is required, since the start value is given.
    if (!setter) {
        Log::Error("Tween.Float needs a setter");
        return {};
    }
    TweenRecord& record = TweenSystem::Get().Create(TweenKind::Float, duration, std::move(target));
    // Marks `start` as already known; this record has no getter to read it from.
    record.fixedStart = true;
    record.start = ToVector4(from);
    record.end = ToVector4(to);
    record.setter = std::move(setter);
    return Of(&record);
}

Tween Tween::Text(std::function<std::string()> getter,
                  std::function<void(const std::string&)> setter, std::string to, float duration,
                  Ref<Object> target, bool richText) {
    // The getter may be empty, so only the setter is checked.
    if (!setter) {
        Log::Error("Tween.Text needs a setter");
        return {};
    }
    TweenRecord& record = TweenSystem::Get().Create(TweenKind::Text, duration, std::move(target));
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    // Text has its own field because it does not fit the Vector4 end value.
    record.textTo = std::move(to);
    record.richText = richText;
    return Of(&record);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> call, bool ignoreTimeScale) {
    // The wait is the tween's duration, not its delay, so Elapsed and Duration report on it and
    // SetDelay would add to it. No target is set, so KillByTarget does not find the call.
    TweenRecord& record = TweenSystem::Get().Create(TweenKind::Call, seconds, {});
    record.call = std::move(call);
    record.unscaled = ignoreTimeScale;
    return Of(&record);
}

Tween Tween::DelayedCall(float seconds, Object& owner, std::function<void()> call,
                         bool ignoreTimeScale) {
    // Making the owner the target also lets KillByTarget(owner) cancel the call.
    return DelayedCall(seconds, std::move(call), ignoreTimeScale).SetTarget(Ref<Object>(&owner));
}

// [SECTION] all tweens

int Tween::KillByTarget(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Active();
    // With no system there are no tweens to end, so the answer is 0.
    if (system == nullptr) return 0;
    ObjectHandle handle = target.handle();
    return system->KillWhere(
        [handle](const TweenRecord& record) {
            // Compares handles, not pointers. Without the flag check, tweens that have no target
            // could be compared by an empty reference.
            return record.hasTarget && record.target.handle() == handle;
        },
        complete);
}

int Tween::KillById(int id, bool complete) {
    TweenSystem* system = TweenSystem::Active();
    if (system == nullptr) return 0;
    return system->KillWhere(
        [id](const TweenRecord& record) { return record.hasId && record.id == id; }, complete);
}

int Tween::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Active();
    if (system == nullptr) return 0;
    return system->KillWhere([](const TweenRecord&) { return true; }, complete);
}

int Tween::ActiveCount() {
    TweenSystem* system = TweenSystem::Active();
    return system != nullptr ? system->activeCount() : 0;
}

Ease Tween::defaultEase() {
    return TweenSystem::Get().defaultEase;
}

void Tween::setDefaultEase(Ease ease) {
    // Unset restores OutQuad rather than being stored, because SetEase copies this value into
    // records and needs a real curve there.
    TweenSystem::Get().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

}  // namespace engine
