#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace engine {

// An asynchronous load; `asset()` is null until it is done, and stays null when nothing of type
// T stands at the path. The request holds its asset in use while it lives.
template <class T>
class ResourceRequest : public AsyncOperation {
public:
    Ref<T> asset() const { return asset_; }

    // For the resource cache.
    void Finish(T* asset) {
        asset_ = Ref<T>(asset);
        Complete();
    }

private:
    Ref<T> asset_;
};

}  // namespace engine
