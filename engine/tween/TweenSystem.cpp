/*
 * Advances root tweens once a frame, and builds, ends and recycles them. A step goes from
 * AfterCoroutines through StepRoot and StepForward to Apply, which either writes a value or walks
 * a sequence's timeline; the walk moves children, which come back through StepForward and Apply.
 * Callbacks and setters can kill, complete or restart the tween being stepped, so playback methods
 * return whether the same run may go on, and a caller that still has work on that tween stops at
 * false. Ended records are only marked dead; Compact frees them after the walk.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frame steps are floats; a loop that ends within this of the step counts as ended.
constexpr double kEpsilon = 1e-6;

// Serials are unique across worlds, so a handle kept from an earlier world never matches.
uint32_t lastSerial = 0;
uint32_t NewSerial() {
    // Zero marks a free slot, so the counter skips it when it wraps.
    if (++lastSerial == 0) ++lastSerial;
    return lastSerial;
}

}  // namespace

TweenSystem::TweenSystem() {
    active_ = this;
}

TweenSystem::~TweenSystem() {
    // A system made later may have taken active_ over; its pointer must survive this destructor.
    if (active_ == this) active_ = nullptr;
}

TweenSystem& TweenSystem::Get() {
    return World::Current().System<TweenSystem>();
}

// [SECTION] the step

void TweenSystem::AfterCoroutines() {
    const Clock& clock = Time::CurrentClock();
    // Tweens made during this walk (or earlier in this frame) start on the next frame.
    size_t end = roots_.size();
    // Callbacks may append to roots_ and reallocate it, hence the index instead of an iterator.
    // The record reference stays valid because chunks do not move.
    for (size_t i = 0; i < end; ++i) {
        TweenRecord& record = At(roots_[i]);
        if (!record.alive() || record.nested() || record.createdFrame == clock.frameCount) continue;
        if (record.targetGone()) {
            MarkDead(record);  // quietly: callbacks would only find the target gone
            continue;
        }
        // Checked before paused, so that a paused tween still ends with its linked object.
        if (record.hasLink && LinkBlocks(record)) continue;
        // A pause also holds the delay, which is counted in StepRoot.
        if (record.paused) continue;
        StepRoot(record, record.unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    Compact();
}

// Returns true when the record must not be stepped this frame, whether it was killed or is only
// held.
bool TweenSystem::LinkBlocks(TweenRecord& record) {
    GameObject* object = record.link.get();
    if (object == nullptr) {
        Kill(record, false);
        return true;
    }
    if (object->activeInHierarchy()) return false;
    switch (record.linkBehaviour) {
        case LinkBehaviour::KillOnDestroy:
            return false;
        case LinkBehaviour::KillOnDisable:
            Kill(record, false);
            return true;
        case LinkBehaviour::PauseOnDisable:
            // Only the step is skipped. The paused flag stays as it was, so play resumes once the
            // object is active again.
            return true;
    }
    return false;
}

void TweenSystem::StepRoot(TweenRecord& record, double dt) {
    if (!record.delayDone) {
        record.waited += dt;
        if (record.waited + kEpsilon < record.delay) return;
        // Time beyond the delay goes into playback: delay 0.5, waited 0.4 and a step of 0.25 leave
        // 0.15 to play.
        dt = std::max(0.0, record.waited - record.delay);
        record.delayDone = true;
    }
    if (!record.started() && !Start(record)) return;
    StepForward(record, dt);
}

// [SECTION] playback

bool TweenSystem::Start(TweenRecord& record) {
    if (record.targetGone()) {
        MarkDead(record);
        return false;
    }
    // Set before onStart fires, so that a Complete called from that callback does not start the
    // tween again.
    record.phase = TweenPhase::Running;
    record.timelineAt = -1.0;
    // Values are read here, after the delay, and not when the tween was made.
    record.CaptureStart();
    return Fire(record, record.onStart);
}

// Moves `dt` seconds forward, loop by loop, with the callbacks of each loop end in order.
// Returns whether the tween is still playing the same run.
bool TweenSystem::StepForward(TweenRecord& record, double dt) {
    while (true) {
        double remaining = record.duration - record.position;
        // With duration 1, position 0.75, three loops and a step of 1.5, the first pass ends loop
        // 0 and keeps 1.25, the second ends loop 1 and keeps 0.25, and the third rests in loop 2
        // at 0.25.
        if (dt + kEpsilon < remaining) {
            record.position += dt;
            return Apply(record) && Fire(record, record.onUpdate);
        }
        dt = std::max(0.0, dt - std::max(remaining, 0.0));
        // Set to the exact end, so that no rounding remains in the loop's final value.
        record.position = record.duration;
        if (!Apply(record)) return false;
        // Counts of 0 and 1 both play a single loop.
        bool last = record.loops >= 0 && record.loop >= record.loops - 1;
        if (last) {
            // A loop passed on the way fires only onStepComplete; onUpdate waits for the point
            // where the step comes to rest.
            return Fire(record, record.onUpdate) && Fire(record, record.onStepComplete) &&
                   Finish(record);
        }
        // If the callback restarted the tween, stopping here keeps its reset loop counter from
        // being raised.
        if (!Fire(record, record.onStepComplete)) return false;
        record.loop += 1;
        record.position = 0.0;
        BeginLoop(record);
        // Endless loops of no length: one per frame, never a hang.
        if (record.duration <= 0.0f && record.loops < 0) return true;
    }
}

bool TweenSystem::Apply(TweenRecord& record) {
    // Odd yoyo loops mirror the position: duration 2 at position 0.5 counts as 1.5 played. A tween
    // of no length sits at its end, or at its start when going backwards.
    bool backwards = record.loopType == LoopType::Yoyo && record.loop % 2 == 1;
    double played = backwards ? record.duration - record.position : record.position;
    float progress = record.duration > 0.0f ? static_cast<float>(played / record.duration)
                                            : (backwards ? 0.0f : 1.0f);
    if (record.kind == TweenKind::Sequence) {
        // Timeline times stay in double, so items meet exactly where they were placed.
        double from = record.timelineAt;
        double to = record.ease == Ease::Linear
                        ? played
                        : static_cast<double>(EaseValue(record.ease, progress)) * record.duration;
        // Stored before the walk, because a callback that restarts the sequence sets timelineAt to
        // -1 and that must not be overwritten.
        record.timelineAt = to;
        return WalkTimeline(record, from, to);
    }
    // This kind has no value to write; Finish fires its callback.
    if (record.kind == TweenKind::Call) return true;
    float eased = EaseValue(record.ease, progress);
    // Checked again here, since a callback earlier in the same step may have destroyed the target.
    if (record.targetGone()) {
        MarkDead(record);
        return false;
    }
    TweenRecord::Guard guard = record.guard();
    record.ApplyValue(eased, record.loop);
    return record.holds(guard);  // a setter may have ended it
}

// Plays the timeline from `from` to `to`: forward in the order items were added, backward
// (yoyo) in reverse. Callbacks fire when the time passes them, in either direction.
bool TweenSystem::WalkTimeline(TweenRecord& sequence, double from, double to) {
    TweenRecord::Guard guard = sequence.guard();
    size_t count = sequence.items.size();  // fixed once the sequence runs
    bool forward = to >= from;
    double lo = std::min(from, to), hi = std::max(from, to);
    for (size_t n = 0; n < count; ++n) {
        SequenceItem& item = sequence.items[forward ? n : count - 1 - n];
        double at = item.at;
        if (item.tween == SequenceItem::kNoTween) {
            // The time left behind is excluded and the time reached included, so a callback at 0.5
            // fires once for the steps 0 to 0.5 and 0.5 to 1. Starting from -1 lets one at 0 fire
            // too.
            bool passed = forward ? (at > from && at <= to) : (at >= to && at < from);
            if (passed && !Fire(sequence, item.callback)) return false;
            continue;
        }
        // Skips children whose span does not touch the stretch travelled. One that lies wholly
        // inside a long step is still visited and brought to its end.
        if (at > hi || at + item.span < lo) continue;
        TweenRecord& child = At(item.tween);
        if (!child.alive()) continue;
        // The result is ignored on purpose: a child that ends or dies does not stop its sequence.
        // Only the sequence's own guard does.
        MoveChild(child, to - at);
        if (!sequence.holds(guard)) return false;
    }
    return true;
}

// Puts a nested tween at `localTime` of its own timeline (its delay included).
bool TweenSystem::MoveChild(TweenRecord& child, double localTime) {
    if (child.targetGone()) {
        MarkDead(child);
        return false;
    }
    double time = localTime - child.delay;
    if (time < 0.0) {
        // Moving back to before the child's delay ran out restores its start values. A child not
        // yet started has captured none and is left alone.
        if (child.started()) Rewind(child);
        return true;
    }
    if (!child.started() && !Start(child)) return false;
    double length = child.playLength();
    time = std::min(time, length);
    // The child's present place, counted over all its loops, to compare with the wanted time.
    double now =
        child.finished ? length : child.loop * static_cast<double>(child.duration) + child.position;
    // Forward movement goes through StepForward and fires the loop callbacks; a finished child has
    // nothing left to play.
    if (time >= now) return child.finished || StepForward(child, time - now);
    child.finished = false;
    // Moving backward jumps straight to the place, without loop callbacks: duration 1, three loops
    // and time 2.5 give loop 2 at position 0.5.
    child.loop = child.duration > 0.0f ? std::min(static_cast<int>(time / child.duration),
                                                  std::max(child.loops, 1) - 1)
                                       : 0;
    child.position = time - child.loop * static_cast<double>(child.duration);
    return Apply(child) && Fire(child, child.onUpdate);
}

void TweenSystem::BeginLoop(TweenRecord& record) {
    // A yoyo sequence turns round where it stands. Other loop types reset their children, so that
    // the next pass plays them again.
    if (record.kind == TweenKind::Sequence && record.loopType != LoopType::Yoyo)
        RewindItems(record);
}

void TweenSystem::RewindItems(TweenRecord& sequence) {
    // Tests n before lowering it, so the unsigned index runs down to 0 without wrapping in the
    // body.
    for (size_t n = sequence.items.size(); n-- > 0;) {
        const SequenceItem& item = sequence.items[n];
        if (item.tween != SequenceItem::kNoTween && At(item.tween).alive()) Rewind(At(item.tween));
    }
    sequence.timelineAt = -1.0;
}

// Back to the start values without callbacks; later items first, so the earliest wins.
void TweenSystem::Rewind(TweenRecord& record) {
    // The phase and the captured start stay, so a rewound tween that was running plays again from
    // the same values, without onStart.
    record.loop = 0;
    record.position = 0.0;
    record.finished = false;
    if (record.kind == TweenKind::Sequence) {
        RewindItems(record);
        return;
    }
    if (!record.started() || record.kind == TweenKind::Call || record.targetGone()) return;
    record.ApplyValue(EaseValue(record.ease, 0.0f), 0);
}

bool TweenSystem::Finish(TweenRecord& record) {
    if (record.nested()) {
        // A nested tween stays alive after its end, because a loop or a backward pass of its
        // sequence may need it again.
        record.finished = true;
        return Fire(record, record.call) && Fire(record, record.onComplete);
    }
    // A callback may restart the tween; Fire then returns false and the record is not marked dead.
    // Otherwise onKill comes last.
    if (!Fire(record, record.call) || !Fire(record, record.onComplete)) return false;
    MarkDead(record);
    Fire(record, record.onKill);
    return false;
}

// The callback moves out of its slot while it runs, so that it may replace itself; it goes back
// unless it was replaced.
bool TweenSystem::Fire(TweenRecord& owner, std::function<void()>& slot) {
    if (!slot) return owner.alive();
    TweenRecord::Guard guard = owner.guard();
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    callback();
    // Compares only the serial, unlike the guard: a restart or kill keeps the serial, and the
    // callback goes back to its slot.
    if (owner.serial == guard.serial && !slot) slot = std::move(callback);
    return owner.holds(guard);
}

void TweenSystem::MarkDead(TweenRecord& record) {
    // Keeps staleRoots_ from counting the same root twice.
    if (record.phase == TweenPhase::Dead) return;
    record.phase = TweenPhase::Dead;
    if (!record.nested()) ++staleRoots_;
    for (const SequenceItem& item : record.items) {
        // Children die with their sequence, at any depth, and their own onKill is not fired.
        if (item.tween != SequenceItem::kNoTween) MarkDead(At(item.tween));
    }
}

// [SECTION] control

void TweenSystem::Kill(TweenRecord& record, bool complete) {
    if (!record.alive()) return;
    // Completing a root fires onKill through Finish. A nested tween cannot complete alone, so it
    // gets the plain kill below.
    if (complete && !record.nested()) {
        Complete(record);
        return;
    }
    // Dead comes before onKill, so a Kill from inside that callback returns at once.
    MarkDead(record);
    Fire(record, record.onKill);
}

void TweenSystem::Complete(TweenRecord& record) {
    if (!record.alive()) return;
    if (record.nested()) {
        Log::Warning("Tween.Complete: a tween inside a sequence completes with its sequence");
        return;
    }
    ++record.version;  // a step of this tween in progress stops here
    record.delayDone = true;
    if (!record.started() && !Start(record)) return;
    // An endless tween ends with its current loop: in loop 3, loops becomes 4. Without this the
    // infinite step below would not end.
    if (record.loops < 0) record.loops = record.loop + 1;
    StepForward(record, std::numeric_limits<double>::infinity());
}

void TweenSystem::Restart(TweenRecord& record) {
    if (!record.alive() || record.nested()) return;
    ++record.version;
    Rewind(record);
    record.waited = 0.0;
    // The delay runs again in full, even for a tween that had already started.
    record.delayDone = false;
    record.paused = false;
}

bool TweenSystem::Insert(TweenRecord& sequence, float at, TweenRecord& child) {
    if (!CanNest(sequence, child)) return false;
    if (child.loops < 0) {
        Log::Warning("Sequence: a tween that loops forever plays once inside a sequence");
        child.loops = 1;
    }
    at = std::max(0.0f, at);
    child.parent = sequence.index;
    ++staleRoots_;  // the child leaves the list of roots at the next compaction
    // The span covers delay and loops: delay 0.5, duration 1 and two loops take 2.5, so inserted
    // at 1 the sequence lasts at least 3.5.
    float span = child.delay + static_cast<float>(child.playLength());
    sequence.items.push_back({at, span, child.index, {}});
    sequence.lastItemAt = at;
    sequence.duration = std::max(sequence.duration, at + span);
    return true;
}

bool TweenSystem::Prepend(TweenRecord& sequence, TweenRecord& child) {
    // Checked before the shift, so a refused child leaves the timeline as it was.
    if (!CanNest(sequence, child)) return false;
    float shift = child.delay + static_cast<float>(child.playLength());
    for (SequenceItem& item : sequence.items)
        item.at += shift;
    sequence.duration += shift;
    // Inserted after the shift, or the child would be moved by its own length.
    return Insert(sequence, 0.0f, child);
}

bool TweenSystem::InsertCallback(TweenRecord& sequence, float at, std::function<void()> callback) {
    if (!CanAdd(sequence)) return false;
    at = std::max(0.0f, at);
    sequence.items.push_back({at, 0.0f, SequenceItem::kNoTween, std::move(callback)});
    sequence.lastItemAt = at;
    // A callback placed past the end lengthens the sequence, so that playback reaches it.
    sequence.duration = std::max(sequence.duration, at);
    return true;
}

bool TweenSystem::AppendInterval(TweenRecord& sequence, float seconds) {
    if (!CanAdd(sequence)) return false;
    // An interval adds no item; it only lengthens the sequence, and lastItemAt marks where the gap
    // begins.
    sequence.lastItemAt = sequence.duration;
    sequence.duration += std::max(0.0f, seconds);
    return true;
}

bool TweenSystem::CanAdd(const TweenRecord& sequence) const {
    if (sequence.kind != TweenKind::Sequence) return false;
    // The parent copies a child's span when nesting it, so later growth would go unseen, and
    // WalkTimeline relies on a fixed item list.
    if (sequence.started() || sequence.nested()) {
        Log::Error("Sequence: add to a sequence before it starts and before it is nested");
        return false;
    }
    return true;
}

bool TweenSystem::CanNest(const TweenRecord& sequence, const TweenRecord& child) const {
    if (!CanAdd(sequence)) return false;
    // Together with CanAdd this rules out cycles: once A is inside B, adding B to A fails because
    // A is nested.
    if (&child == &sequence || !child.alive() || child.started() || child.nested()) {
        Log::Error("Sequence: a tween joins one sequence only, before it has started");
        return false;
    }
    return true;
}

int TweenSystem::KillWhere(const std::function<bool(const TweenRecord&)>& matches, bool complete) {
    int killed = 0;
    // Tweens that callbacks create during this loop are not visited.
    size_t end = roots_.size();
    for (size_t i = 0; i < end; ++i) {
        TweenRecord& record = At(roots_[i]);
        if (!record.alive() || record.nested() || !matches(record)) continue;
        Kill(record, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (uint32_t index : roots_) {
        const TweenRecord& record = At(index);
        // Paused and delayed tweens count; a sequence counts once, without its children.
        if (record.alive() && !record.nested()) ++count;
    }
    return count;
}

// [SECTION] pool

TweenRecord& TweenSystem::Create(TweenKind kind, float duration, Ref<Object> target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // With 128 slots in one full chunk, the next tween adds a chunk and takes index 128, its
        // first record.
        if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Chunk>());
        index = size_++;
        At(index).index = index;
    }
    TweenRecord& record = At(index);
    record.serial = NewSerial();
    record.phase = TweenPhase::Waiting;
    record.kind = kind;
    // Negative, infinite and NaN durations all become 0.
    record.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    record.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase;
    // Read before the move below. It lets targetGone tell a destroyed target from a tween that had
    // none.
    record.hasTarget = target.handle().index != 0;
    record.target = std::move(target);
    record.createdFrame = Time::frameCount();
    roots_.push_back(index);
    return record;
}

TweenRecord* TweenSystem::Resolve(uint32_t index, uint32_t serial) {
    if (serial == 0 || index >= size_) return nullptr;
    TweenRecord& record = At(index);
    // A dead record keeps its serial until it is freed, so the alive check is needed as well.
    return record.serial == serial && record.alive() ? &record : nullptr;
}

void TweenSystem::Compact() {
    if (staleRoots_ == 0) return;
    staleRoots_ = 0;
    freeing_.clear();
    std::erase_if(roots_, [this](uint32_t index) {
        TweenRecord& record = At(index);
        // Tested before the phase: a dead child is freed by its sequence, and listing it here too
        // would put its slot in the pool twice.
        if (record.nested()) return true;
        if (record.phase != TweenPhase::Dead) return false;
        freeing_.push_back(index);
        return true;
    });
    for (uint32_t index : freeing_)
        Free(At(index));
}

void TweenSystem::Free(TweenRecord& record) {
    // Children go first, since Clear empties the item list that names them.
    for (const SequenceItem& item : record.items) {
        if (item.tween != SequenceItem::kNoTween) Free(At(item.tween));
    }
    uint32_t index = record.index;
    record.Clear();
    free_.push_back(index);
}

}  // namespace engine
