#include "game/visitors/VisitorPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/session/GameManager.h"

using namespace engine;

void VisitorPool::Awake() {
    instance = this;
    for (const Ref<Visitor>& visitor : allVisitors) {
        if (!visitor) continue;
        visitor->gameObject().SetActive(false);
        availableVisitors.push_back(visitor);
    }
}

Visitor* VisitorPool::GetVisitor(Vector3 position, Quaternion rotation) {
    // A visitor destroyed behind the pool's back is skipped rather than handed out.
    while (!availableVisitors.empty() && !availableVisitors.front())
        availableVisitors.pop_front();
    if (availableVisitors.empty()) {
        Log::Warning("No visitors available in pool!");
        return nullptr;
    }
    Visitor* visitor = availableVisitors.front().get();
    availableVisitors.pop_front();
    // The pose comes first: activation decides where the visitor walks from here.
    visitor->transform().SetPositionAndRotation(position, rotation);
    visitor->gameObject().SetActive(true);
    return visitor;
}

void VisitorPool::ReturnVisitor(Visitor* visitor) {
    if (visitor == nullptr) return;
    visitor->ResetVisitor();
    visitor->gameObject().SetActive(false);
    // Returned twice, a visitor would later be handed out twice at once.
    for (const Ref<Visitor>& queued : availableVisitors) {
        if (queued == visitor) return;
    }
    availableVisitors.push_back(visitor);
}

void VisitorPool::CallForwardWhenWaiting() {
    if (gameObject().activeInHierarchy()) StartCoroutine(CallForwardOnceWaiting());
}

Coroutine VisitorPool::CallForwardOnceWaiting() {
    auto waiting = [] { return GameManager::instance && GameManager::instance->waitingVisitor; };
    if (!waiting()) co_await WaitUntil(waiting);
    Ref<Visitor> next = GameManager::instance->waitingVisitor;
    next->GotoStandPos();
}
