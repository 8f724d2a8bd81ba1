/*
 * Builds a timeline by resolving the handles of the sequence and its new item to records, then
 * passing both to TweenSystem. Nothing is kept here between calls: the end of the timeline and the
 * start of the last item are read from the sequence's record each time, so the order of calls
 * decides where items land. Each builder returns the same handle for chaining, even when nothing
 * was added.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

TweenRecord* Resolve(uint32_t index, uint32_t serial) {
    return TweenSystem::Find(index, serial);
}

// The record of a tween about to be added, or null with the reason logged.
TweenRecord* ResolveChild(uint32_t index, uint32_t serial) {
    TweenRecord* child = TweenSystem::Find(index, serial);
    if (child == nullptr) Log::Error("Sequence: the tween to add has already ended");
    return child;
}

}  // namespace

Sequence Sequence::Create() {
    // Starts with zero length and no target.
    TweenRecord& record = TweenSystem::Get().Create(TweenKind::Sequence, 0.0f, {});
    return Sequence(record.index, record.serial);
}

Sequence& Sequence::Insert(float at, Tween tween) {
    TweenRecord* sequence = Resolve(index_, serial_);
    TweenRecord* child = ResolveChild(tween.index_, tween.serial_);
    // Both must resolve; an ended child is logged, an ended sequence is skipped silently.
    if (sequence != nullptr && child != nullptr)
        TweenSystem::Active()->Insert(*sequence, at, *child);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenRecord* sequence = Resolve(index_, serial_);
    // The current length is the new item's start: after 2 seconds of content it goes in at 2.
    return sequence != nullptr ? Insert(sequence->duration, tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenRecord* sequence = Resolve(index_, serial_);
    // Uses the start of the last item, not its end, so the two run side by side.
    return sequence != nullptr ? Insert(sequence->lastItemAt, tween) : *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenRecord* sequence = Resolve(index_, serial_);
    TweenRecord* child = ResolveChild(tween.index_, tween.serial_);
    if (sequence != nullptr && child != nullptr) TweenSystem::Active()->Prepend(*sequence, *child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* sequence = Resolve(index_, serial_)) {
        TweenSystem::Active()->AppendInterval(*sequence, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* sequence = Resolve(index_, serial_)) {
        TweenSystem::Active()->InsertCallback(*sequence, sequence->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenRecord* sequence = Resolve(index_, serial_)) {
        TweenSystem::Active()->InsertCallback(*sequence, at, std::move(callback));
    }
    return *this;
}

}  // namespace engine
