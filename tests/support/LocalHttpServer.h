#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::testing {

// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for the web client's tests: one thread,
// one connection at a time, canned replies by path. It stops with its owner.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending in "\r\n"
        bool stall = false;   // read the request, never answer
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, Reply reply);
    std::string Url(std::string_view path) const;
    int port() const { return port_; }
    int requests() const { return requests_.load(); }

    // A port on 127.0.0.1 that nothing listens on (bound once, then released).
    static int UnusedPort();

private:
    void Run();
    void Serve(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<int> stalled_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine::testing
