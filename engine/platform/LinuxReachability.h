#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/platform/Reachability.h"

namespace engine {

// Reachability on Linux: reachable when an interface that is up and not the loopback carries a
// default route. A worker thread probes the route tables and interfaces once a `refresh`
// (a second by default) and publishes the answer, so asking costs one atomic load. A mobile
// broadband interface counts as the carrier's data network, any other as a local area network.
// `root` stands in for "/" in tests.
class LinuxReachability : public Reachability {
public:
    explicit LinuxReachability(std::filesystem::path root = "/",
                               std::chrono::milliseconds refresh = std::chrono::seconds(1));
    ~LinuxReachability() override;
    LinuxReachability(const LinuxReachability&) = delete;
    LinuxReachability& operator=(const LinuxReachability&) = delete;

    NetworkReachability status() override { return status_.load(std::memory_order_relaxed); }

    // One probe, as the worker makes it.
    static NetworkReachability Probe(const std::filesystem::path& root);

private:
    void Run();

    std::filesystem::path root_;
    std::chrono::milliseconds refresh_;
    std::atomic<NetworkReachability> status_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
