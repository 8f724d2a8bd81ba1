#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/WebClient.h"

namespace engine {

// Web requests through libcurl. Transfers run on one worker thread (a curl multi handle);
// only plain data crosses threads, and the WebRequest objects are touched on the main thread
// alone. HTTPS peers and host names are verified, only http and https are followed, redirects
// and time are bounded by the request's options.
class CurlWebClient : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void DeliverFinished() override;
    int inFlight() const { return static_cast<int>(waiting_.size()); }

protected:
    void Start(std::shared_ptr<WebRequest> request) override;

private:
    struct Transfer;
    void Run();
    void Begin(std::unique_ptr<Transfer> transfer);
    void CollectDone();

    // Main thread.
    uint64_t lastId_ = 0;
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> waiting_;

    // Shared with the worker.
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Transfer>> finished_;
    bool stopping_ = false;

    // Worker thread.
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::thread worker_;
};

}  // namespace engine
