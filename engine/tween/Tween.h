#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Sequence;
class Transform;
class TweenSystem;
struct TweenRecord;

// Restart jumps back to the start, Yoyo plays every second loop backwards, Incremental starts
// each loop where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// What happens to a linked tween when its game object goes away or inactive. A paused tween
// resumes when the object is active again.
enum class LinkBehaviour { KillOnDestroy, KillOnDisable, PauseOnDisable };

// Fast turns each Euler angle the short way; FastBeyond360 turns by the full difference, so
// 0 -> 359 is almost one whole turn instead of one degree back.
enum class RotateMode { Fast, FastBeyond360 };

// Inactive: the handle is null or its tween ended. Waiting: in its delay, not started yet.
enum class TweenState { Inactive, Waiting, Playing, Paused };

// The settings and controls of a running tween. A handle is an index and a serial number; once
// its tween has ended (completed, killed, or its target destroyed) every call is a no-op.
// `Self` is the handle type, so that chained calls keep it.
template <class Self>
class TweenHandle {
public:
    // [SECTION] settings, before the tween starts
    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // `count` -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // True: advances on real time, unaffected by the time scale.
    Self& SetUpdate(bool unscaledTime);
    Self& SetLink(GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    Self& SetId(int id);
    // The object the tween belongs to, for KillByTarget; the tween ends quietly once it is gone.
    Self& SetTarget(Ref<Object> target);

    // [SECTION] callbacks
    Self& OnStart(std::function<void()> callback);         // after the delay, once
    Self& OnUpdate(std::function<void()> callback);        // each step, after values are set
    Self& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Self& OnComplete(std::function<void()> callback);      // at the end of the last loop
    Self& OnKill(std::function<void()> callback);          // whenever it ends, but quietly

    // [SECTION] control
    // Ends the tween; only with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop when looping forever) and ends.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and the delay, playing.
    void Restart();

    // [SECTION] state
    bool IsActive() const;
    bool IsPlaying() const;
    TweenState state() const;
    // Seconds played, not counting the delay.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class Tween;
    friend class Sequence;
    friend class TweenSystem;
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
    Self& self() { return static_cast<Self&>(*this); }
    Self& SetCallback(std::function<void()> TweenRecord::*slot, std::function<void()> callback);

    uint32_t index_ = 0;
    uint32_t serial_ = 0;  // 0: the null handle
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    // A sequence is a tween too: it can be stored as one and nested in another sequence.
    Tween(const Sequence& sequence);

    // [SECTION] transforms; they end quietly when the transform is destroyed
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween Rotate(Transform& target, Vector3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& target, Quaternion to, float duration);
    static Tween LocalRotate(Transform& target, Quaternion to, float duration);
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float uniform, float duration);

    // [SECTION] any value through a getter and a setter (fill amounts, colours, blend weights)
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, Ref<Object> target = {});
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration, Ref<Object> target = {});
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration, Ref<Object> target = {});
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration, Ref<Object> target = {});
    // From a fixed value rather than the current one.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       Ref<Object> target = {});
    // Reveals `to` over the current text (from `getter`, which may be empty) one character at a
    // time; see TextReveal.
    static Tween Text(std::function<std::string()> getter,
                      std::function<void(const std::string&)> setter, std::string to,
                      float duration, Ref<Object> target = {}, bool richText = true);

    // Runs `call` after `seconds` of real time (game time when `ignoreTimeScale` is false).
    static Tween DelayedCall(float seconds, std::function<void()> call,
                             bool ignoreTimeScale = true);
    // The same, owned by `owner`: once the owner is destroyed the call ends quietly, so `call`
    // may use the owner directly (capture `this`, not a Ref guard).
    static Tween DelayedCall(float seconds, Object& owner, std::function<void()> call,
                             bool ignoreTimeScale = true);

    // [SECTION] all tweens; each returns how many tweens it ended
    static int KillByTarget(const Object& target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens that have not ended, nested ones not counted.
    static int ActiveCount();

    // The ease of new tweens that set none; out-quad unless changed. Sequences stay linear.
    static Ease defaultEase();
    static void setDefaultEase(Ease ease);

private:
    Tween(uint32_t index, uint32_t serial) : TweenHandle(index, serial) {}
    static Tween Of(const TweenRecord* record);
};

}  // namespace engine
