#pragma once

#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/visitors/Visitor.h"

// The fixed set of visitor bodies of the scene, handed out one at a time, oldest returned first.
class VisitorPool : public engine::Behaviour {
public:
    static inline engine::Ref<VisitorPool> instance;

    std::vector<engine::Ref<Visitor>> allVisitors;
    std::deque<engine::Ref<Visitor>> availableVisitors;

    void Awake() override;

    // Null, with a warning, when every visitor is out; the spawn that asked is then owed, and
    // the next visitor back goes out again for it, so that the queue never stops for good.
    Visitor* GetVisitor(engine::Vector3 position, engine::Quaternion rotation);
    void ReturnVisitor(Visitor* visitor);
    bool spawnOwed() const { return spawnOwed_; }

    // Once a visitor waits at the waiting place, calls it forward. Runs on the pool, so it does
    // not depend on the visitor that asked for it staying active.
    void CallForwardWhenWaiting();

private:
    engine::Coroutine CallForwardOnceWaiting();
    engine::Coroutine SpawnOwed();
    // The level the next visitor to come forward will serve.
    static int NextLevel(bool callForwardPending);

    bool spawnOwed_ = false;
    bool callForwardPending_ = false;
};
