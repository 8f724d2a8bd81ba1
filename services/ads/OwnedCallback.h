#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// A callback that another layer registers together with the object it belongs to; once that
// object is gone the callback counts as absent. Lets services call into game code they cannot
// include.
template <class Signature>
class OwnedCallback;

template <class R, class... Args>
class OwnedCallback<R(Args...)> {
public:
    void Set(engine::Ref<engine::Object> owner, std::function<R(Args...)> callback) {
        owner_ = owner;
        callback_ = std::move(callback);
    }
    void Clear() {
        owner_.Reset();
        callback_ = nullptr;
    }
    bool IsSet() const { return callback_ && owner_; }
    R operator()(Args... args) const { return callback_(std::forward<Args>(args)...); }

private:
    engine::Ref<engine::Object> owner_;
    std::function<R(Args...)> callback_;
};
