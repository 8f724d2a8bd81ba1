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

    // Null, with a warning, when every visitor is out.
    Visitor* GetVisitor(engine::Vector3 position, engine::Quaternion rotation);
    void ReturnVisitor(Visitor* visitor);

    // Once a visitor waits at the waiting place, calls it forward. Runs on the pool, so it does
    // not depend on the visitor that asked for it staying active.
    void CallForwardWhenWaiting();

private:
    engine::Coroutine CallForwardOnceWaiting();
};
