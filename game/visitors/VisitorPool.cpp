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
        spawnOwed_ = true;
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
    if (spawnOwed_ && gameObject().activeInHierarchy()) {
        spawnOwed_ = false;
        StartCoroutine(SpawnOwed());
    }
}

// Out of the call chain that returned the body, on the next frame; only if nobody queues yet.
Coroutine VisitorPool::SpawnOwed() {
    co_await NextFrame();
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || game->waitingVisitor) co_return;
    int level = NextLevel(callForwardPending_);
    Task<Ref<Visitor>> spawn = game->SpawnVisitorAsync();
    co_await spawn;
    Ref<Visitor> visitor = spawn.Result();
    if (!visitor) co_return;
    visitor->isVip = level % 3 == 0;
    if (!visitor->gameObject().activeSelf()) visitor->gameObject().SetActive(true);
}

// The visitor at the counter still has its level to complete, unless it completed it already
// and the pool is waiting to call the next one forward.
int VisitorPool::NextLevel(bool callForwardPending) {
    GameManager* game = GameManager::instance.get();
    bool currentStillCounts = game != nullptr && game->currentVisitor && !callForwardPending;
    return GameManager::levelNum() + (currentStillCounts ? 1 : 0);
}

void VisitorPool::CallForwardWhenWaiting() {
    if (gameObject().activeInHierarchy()) StartCoroutine(CallForwardOnceWaiting());
}

Coroutine VisitorPool::CallForwardOnceWaiting() {
    auto waiting = [] { return GameManager::instance && GameManager::instance->waitingVisitor; };
    callForwardPending_ = true;
    if (!waiting()) co_await WaitUntil(waiting);
    callForwardPending_ = false;
    Ref<Visitor> next = GameManager::instance->waitingVisitor;
    next->GotoStandPos();
}
