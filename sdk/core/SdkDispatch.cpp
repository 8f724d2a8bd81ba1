/*
 * Holds callbacks in the current world until both their time and a later frame have come. Post
 * stamps each one with a due time, the posting frame and a rising number. PreFrame takes out the
 * ripe ones and calls them by due time, then by posting order.
 */
#include "sdk/core/SdkDispatch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sdk {

void SdkDispatch::Post(float delaySeconds, std::function<void()> answer) {
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr) {
        engine::Log::Error("SDK answer dropped: there is no running world to deliver it");
        return;
    }
    SdkDispatch& dispatch = world->System<SdkDispatch>();
    const engine::Clock& clock = world->clock();
    // Posted in frame 10 at 2.0 s with a delay of 0.5 s, an answer is due at 2.5 s and runs in the
    // first frame after 10 that has reached it; a negative delay counts as 0.
    dispatch.pending_.push_back({clock.unscaledTime + std::max(0.0f, delaySeconds),
                                 clock.frameCount, ++dispatch.lastOrder_, std::move(answer)});
}

int SdkDispatch::PendingCount() {
    engine::World* world = engine::World::TryCurrent();
    SdkDispatch* dispatch = world ? world->FindSystem<SdkDispatch>() : nullptr;
    return dispatch ? static_cast<int>(dispatch->pending_.size()) : 0;
}

void SdkDispatch::PreFrame() {
    const engine::Clock& clock = engine::World::Current().clock();
    // Answers posted by the answers delivered now wait for a later frame.
    auto waiting = [&](const Pending& p) {
        return p.postedFrame >= clock.frameCount || p.due > clock.unscaledTime + 1e-9;
    };
    auto split = std::stable_partition(pending_.begin(), pending_.end(), waiting);
    if (split == pending_.end()) return;
    std::vector<Pending> due(std::make_move_iterator(split),
                             std::make_move_iterator(pending_.end()));
    // The ripe answers leave the queue before any of them runs, because an answer may call Post,
    // and appending to pending_ would invalidate a loop over it.
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& pending : due)
        pending.answer();
}

}  // namespace sdk
