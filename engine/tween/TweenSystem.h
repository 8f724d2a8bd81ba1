#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Owns every tween of the world and advances them after coroutines, before LateUpdate. Tween
// records live in a pool of fixed chunks: a record never moves, and a dead record returns to the
// pool only after the step, so callbacks may make, kill or complete tweens (themselves too)
// while the step walks the list. Steady frames allocate nothing.
class TweenSystem final : public FrameSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current world's system, made on first use.
    static TweenSystem& Get();
    // The current world's system if one was made; handles use it and do nothing without one.
    static TweenSystem* Active() { return active_; }
    // The live record a handle names, or null.
    static TweenRecord* Find(uint32_t index, uint32_t serial) {
        return active_ != nullptr ? active_->Resolve(index, serial) : nullptr;
    }

    void AfterCoroutines() override;

    // [SECTION] records
    TweenRecord& Create(TweenKind kind, float duration, Ref<Object> target);
    TweenRecord* Resolve(uint32_t index, uint32_t serial);
    TweenRecord& At(uint32_t index) { return chunks_[index / kChunk]->records[index % kChunk]; }
    const TweenRecord& At(uint32_t index) const {
        return chunks_[index / kChunk]->records[index % kChunk];
    }

    // [SECTION] control
    void Kill(TweenRecord& record, bool complete);
    void Complete(TweenRecord& record);
    void Restart(TweenRecord& record);
    // Puts `child` on the timeline of `sequence` at `at`; false (and an error logged) if the
    // sequence has started or the child cannot be nested.
    bool Insert(TweenRecord& sequence, float at, TweenRecord& child);
    // At the start; the items already there move later by the child's length.
    bool Prepend(TweenRecord& sequence, TweenRecord& child);
    bool InsertCallback(TweenRecord& sequence, float at, std::function<void()> callback);
    bool AppendInterval(TweenRecord& sequence, float seconds);
    // Ends every root tween that matches; returns how many.
    int KillWhere(const std::function<bool(const TweenRecord&)>& matches, bool complete);
    int activeCount() const;

    Ease defaultEase = Ease::OutQuad;

private:
    static constexpr uint32_t kChunk = 128;
    struct Chunk {
        std::array<TweenRecord, kChunk> records;
    };

    // [SECTION] playback
    void StepRoot(TweenRecord& record, double dt);
    bool StepForward(TweenRecord& record, double dt);
    bool Apply(TweenRecord& record);
    bool WalkTimeline(TweenRecord& sequence, double from, double to);
    bool MoveChild(TweenRecord& child, double localTime);
    void BeginLoop(TweenRecord& record);
    void Rewind(TweenRecord& record);
    void RewindItems(TweenRecord& sequence);
    bool Start(TweenRecord& record);
    bool Finish(TweenRecord& record);
    bool Fire(TweenRecord& owner, std::function<void()>& slot);
    void MarkDead(TweenRecord& record);
    bool LinkBlocks(TweenRecord& record);
    bool CanAdd(const TweenRecord& sequence) const;
    bool CanNest(const TweenRecord& sequence, const TweenRecord& child) const;

    // [SECTION] pool
    void Compact();
    void Free(TweenRecord& record);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;    // tweens not nested in a sequence, in creation order
    std::vector<uint32_t> freeing_;  // dead roots of this step, freed after the walk
    uint32_t size_ = 0;
    int staleRoots_ = 0;  // dead or nested entries waiting in roots_

    static inline TweenSystem* active_ = nullptr;
};

}  // namespace engine
