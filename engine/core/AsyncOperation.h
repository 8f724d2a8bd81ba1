#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Progress of something that finishes on a later frame (a scene or resource load). Completes on
// the main thread; `completed` handlers added after completion run at once.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    // A scene load stops at 0.9 until this is true.
    bool allowSceneActivation = true;

    void OnCompleted(std::function<void(AsyncOperation&)> handler) {
        if (done_) {
            handler(*this);
        } else {
            completed_.Add(std::move(handler));
        }
    }

    // For the producer.
    void SetProgress(float value) { progress_ = value; }
    void Complete() {
        if (done_) return;
        done_ = true;
        completed_.Invoke(*this);
        completed_.Clear();
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    Event<AsyncOperation&> completed_;
};

}  // namespace engine
