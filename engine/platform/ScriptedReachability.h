#pragma once

#include "engine/platform/Reachability.h"

namespace engine {

// A network state set by a test, which also counts how often it was asked.
class ScriptedReachability : public Reachability {
public:
    explicit ScriptedReachability(
        NetworkReachability status = NetworkReachability::ReachableViaLocalAreaNetwork)
        : status_(status) {}

    NetworkReachability status() override {
        ++queries_;
        return status_;
    }
    void setStatus(NetworkReachability status) { status_ = status; }
    int queries() const { return queries_; }
    void ResetQueries() { queries_ = 0; }

private:
    NetworkReachability status_;
    int queries_ = 0;
};

}  // namespace engine
