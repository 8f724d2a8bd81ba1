#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t {
    Call,
    Position,
    LocalPosition,
    Euler,
    LocalEuler,
    Rotation,
    LocalRotation,
    Scale,
    Float,
    Vector2,
    Vector3,
    Color,
    Text,
    Sequence,
};

// Free: in the pool. Waiting: made, its delay running. Running: started. Dead: ended; the slot
// returns to the pool at the end of the next tween step, so callbacks never see it reused.
enum class TweenPhase : uint8_t { Free, Waiting, Running, Dead };

// One entry of a sequence's timeline: a nested tween (by pool index) or a callback.
struct SequenceItem {
    static constexpr uint32_t kNoTween = UINT32_MAX;
    float at = 0.0f;
    float span = 0.0f;
    uint32_t tween = kNoTween;
    std::function<void()> callback;
};

using TweenGetter =
    std::variant<std::monostate, std::function<float()>, std::function<Vector2()>,
                 std::function<Vector3()>, std::function<Color()>, std::function<std::string()>>;
using TweenSetter =
    std::variant<std::monostate, std::function<void(float)>, std::function<void(Vector2)>,
                 std::function<void(Vector3)>, std::function<void(Color)>,
                 std::function<void(const std::string&)>>;

// A pooled tween. The fields read every step come first.
struct TweenRecord {
    static constexpr uint32_t kNoParent = UINT32_MAX;

    // [SECTION] timing
    uint32_t index = 0;    // in the pool; fixed for the slot's life
    uint32_t serial = 0;   // 0 while free; handles compare it
    uint32_t version = 0;  // bumped by Restart and Complete, so a step in progress stops
    TweenPhase phase = TweenPhase::Free;
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    bool paused = false;
    bool delayDone = false;
    bool finished = false;  // a nested tween that reached its end in this pass of its sequence
    bool unscaled = false;
    bool relative = false;
    bool fixedStart = false;
    bool richText = false;
    bool hasTarget = false;
    bool hasLink = false;
    bool hasId = false;
    int id = 0;
    int loops = 1;
    int loop = 0;  // the loop playing now, from 0
    int createdFrame = 0;
    float delay = 0.0f;
    float duration = 0.0f;
    double waited = 0.0;    // of the delay
    double position = 0.0;  // within the current loop
    uint32_t parent = kNoParent;

    // [SECTION] values
    Vector4 start;
    Vector4 change;
    Vector4 end;
    Quaternion fromRotation;
    Quaternion toRotation;
    Ref<Object> target;
    Ref<GameObject> link;

    // [SECTION] sequences
    std::vector<SequenceItem> items;
    double timelineAt = -1.0;  // timeline time last applied; -1 before the start
    float lastItemAt = 0.0f;

    // [SECTION] accessors, text and callbacks
    TweenGetter getter;
    TweenSetter setter;
    std::string textTo;
    TextReveal text;
    int revealed = -1;  // characters shown at the last step
    std::function<void()> call;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool alive() const { return phase == TweenPhase::Waiting || phase == TweenPhase::Running; }
    bool started() const { return phase == TweenPhase::Running; }
    bool nested() const { return parent != kNoParent; }
    bool targetGone() const { return hasTarget && target.get() == nullptr; }
    // Length of all loops after the delay; infinite loops count once (inside a sequence).
    double playLength() const { return static_cast<double>(duration) * (loops < 0 ? 1 : loops); }

    Transform* transform() const;
    // Reads the start values from the target or getter.
    void CaptureStart();
    // Writes the value at eased progress `eased` of loop `loopIndex`.
    void ApplyValue(float eased, int loopIndex);
    // Back to an empty slot; keeps the capacity of its buffers.
    void Clear();

    // Whether a step may go on after user code ran: same tween, still alive, not restarted.
    struct Guard {
        uint32_t serial;
        uint32_t version;
    };
    Guard guard() const { return {serial, version}; }
    bool holds(Guard g) const { return serial == g.serial && version == g.version && alive(); }
};

}  // namespace engine
