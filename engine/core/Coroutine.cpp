/*
 * Owns coroutine frames through its entries and decides when each one runs. Start runs a body at
 * once; when it awaits, the awaiter calls Suspend, which stores the frame to resume and the
 * condition, and ResumeReady tests that condition on later frames. A coroutine stopped from within
 * its own body is only marked, because a frame cannot be destroyed while it executes. Finish
 * destroys frames, while entries leave the list only in Sweep and DestroyAll.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The innermost coroutine executing now, shared by all schedulers; null outside any body.
CoroutineEntry* running = nullptr;
}

CoroutineScheduler& Coroutines() {
    return World::Current().coroutines();
}

Behaviour* detail::AsBehaviour(Object* maybe) {
    return dynamic_cast<Behaviour*>(maybe);
}

CoroutineScheduler::CoroutineScheduler() = default;

CoroutineScheduler::~CoroutineScheduler() {
    DestroyAll();
}

CoroutineEntry* CoroutineScheduler::Running() {
    return running;
}

Behaviour* CoroutineScheduler::RunningOwner() {
    if (running == nullptr || !running->hasOwner) return nullptr;
    // The cast holds because Start, which sets hasOwner, takes the handle from a Behaviour.
    return static_cast<Behaviour*>(Object::Resolve(running->owner));
}

uint64_t CoroutineScheduler::Start(std::coroutine_handle<> handle, Behaviour* owner,
                                   CoroutineEntry** entrySlot) {
    auto entry = std::make_unique<CoroutineEntry>();
    // The first id is 1, which leaves 0 to mean an empty CoroutineHandle.
    entry->id = ++lastId_;
    entry->root = handle;
    entry->waiter = handle;
    if (owner != nullptr) {
        entry->owner = owner->handle();
        entry->hasOwner = true;
    }
    // The slot must be filled before Resume, since the first wait reads the entry from the
    // promise. The reference survives growth of the list because each entry has its own
    // allocation.
    CoroutineEntry& started = *entry;
    *entrySlot = &started;
    entries_.push_back(std::move(entry));
    Resume(started);
    return started.id;
}

void CoroutineScheduler::Suspend(CoroutineEntry* entry, std::coroutine_handle<> handle,
                                 WaitCondition condition) {
    entry->waiter = handle;
    entry->wait = std::move(condition);
    entry->suspendedAtUpdate = Time::CurrentClock().updateSteps;
}

void CoroutineScheduler::Resume(CoroutineEntry& entry) {
    // Bodies can nest: when A starts B, running goes from A to B and back to A.
    CoroutineEntry* outer = running;
    running = &entry;
    entry.running = true;
    entry.waiter.resume();
    entry.running = false;
    running = outer;
    // A body stopped while running gets here at its next wait with finished already set, and is
    // then destroyed like one that ran to its end. During a walk that is left to Sweep.
    if (entry.root.done()) entry.finished = true;
    if (entry.finished && walking_ == 0) Finish(entry);
}

void CoroutineScheduler::Finish(CoroutineEntry& entry) {
    // Skips a frame that is still executing, and one already destroyed, so repeated calls do
    // nothing.
    if (entry.running || !entry.root) return;
    entry.root.destroy();
    entry.root = nullptr;
    entry.finished = true;
}

bool CoroutineScheduler::IsReady(const CoroutineEntry& entry) const {
    // A wait begun at update step 7 is not ready before step 8, even for zero seconds or a
    // predicate that is already true.
    if (entry.suspendedAtUpdate >= Time::CurrentClock().updateSteps) return false;
    switch (entry.wait.kind) {
        case WaitCondition::Kind::NextFrame:
            return true;
        case WaitCondition::Kind::GameTime:
            return Time::timeAsDouble() >= entry.wait.until;
        case WaitCondition::Kind::RealTime:
            return Time::CurrentClock().unscaledTime >= entry.wait.until;
        case WaitCondition::Kind::Predicate:
            return entry.wait.predicate();
    }
    return true;
}

void CoroutineScheduler::ResumeReady() {
    ++walking_;
    size_t end = entries_.size();  // coroutines started meanwhile wait for the next frame
    // Goes by index because a resumed body may start coroutines and make the vector reallocate,
    // which would invalidate iterators.
    for (size_t i = 0; i < end; ++i) {
        CoroutineEntry& entry = *entries_[i];
        if (entry.finished || !entry.root) continue;
        if (entry.hasOwner && Object::Resolve(entry.owner) == nullptr) {
            entry.finished = true;
            continue;
        }
        if (IsReady(entry)) Resume(entry);
    }
    // Must come before Sweep, which does nothing while a walk is counted.
    --walking_;
    Sweep();
}

void CoroutineScheduler::Sweep() {
    if (walking_ > 0) return;
    for (auto& entry : entries_) {
        if (entry->finished) Finish(*entry);
    }
    // An entry whose body is still executing kept its root in Finish, so it stays until a later
    // sweep.
    std::erase_if(entries_, [](const auto& entry) { return entry->finished && !entry->root; });
}

void CoroutineScheduler::Stop(uint64_t id, const Behaviour* owner) {
    for (auto& entry : entries_) {
        if (entry->id != id) continue;
        // A caller that names an owner can stop only that owner's coroutine; a null owner matches
        // any.
        if (owner != nullptr && !(entry->hasOwner && entry->owner == owner->handle())) return;
        entry->finished = true;
        // A coroutine that stops itself runs on to its next wait or its end, and Resume or Sweep
        // destroys it afterwards.
        if (!entry->running) Finish(*entry);
        return;
    }
}

void CoroutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
    ObjectHandle handle = owner->handle();
    for (auto& entry : entries_) {
        // Entries with a null root are already destroyed and only await removal.
        if (!entry->hasOwner || entry->owner != handle || !entry->root) continue;
        entry->finished = true;
        if (!entry->running) Finish(*entry);
    }
}

void CoroutineScheduler::DestroyAll() {
    for (auto& entry : entries_) {
        // Cleared so that Finish skips no entry; for that reason this must not be called from
        // inside a coroutine body.
        entry->running = false;
        Finish(*entry);
    }
    entries_.clear();
}

int CoroutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->finished && entry->root;
    }));
}

WaitAwaiter NextFrame() {
    return {{WaitCondition::Kind::NextFrame}};
}

WaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is fixed when the awaiter is made, not when it is awaited: 0.5 seconds asked
    // for at game time 10 ends at the first check at or after 10.5.
    return {{WaitCondition::Kind::GameTime, Time::timeAsDouble() + seconds}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{WaitCondition::Kind::RealTime, Time::CurrentClock().unscaledTime + seconds}};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Predicate, 0.0, std::move(predicate)}};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    // Waits on the negated predicate, which moves into the closure because it is called on later
    // frames, after this function has returned.
    return {{WaitCondition::Kind::Predicate, 0.0, [p = std::move(predicate)] { return !p(); }}};
}

}  // namespace engine
