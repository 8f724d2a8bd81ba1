#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/WebClient.h"

struct emscripten_fetch_t;

namespace engine {

// Web requests through the browser's fetch. The browser answers between frames on the main
// thread; the answers wait here until the pump delivers them at the start of the next frame.
// The browser applies its own certificate trust and redirect rules; a server of another origin
// must allow the page's origin (CORS), or the request fails as a connection error.
class FetchWebClient : public WebClient {
public:
    FetchWebClient() = default;
    ~FetchWebClient() override;
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;

    void DeliverFinished() override;

protected:
    void Start(std::shared_ptr<WebRequest> request) override;

private:
    struct Answer {
        std::shared_ptr<WebRequest> request;
        long status = 0;
        std::string body;
    };
    static void Finished(emscripten_fetch_t* fetch);

    std::unordered_map<emscripten_fetch_t*, std::shared_ptr<WebRequest>> inFlight_;
    std::vector<Answer> answers_;
};

}  // namespace engine
