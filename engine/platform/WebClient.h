#pragma once

#include <memory>
#include <string>

#include "engine/platform/WebRequest.h"

namespace engine {

// Performs web GET requests. The answer always arrives on the main thread at the start of a
// frame, through the WebRequestPump of the current World.
class WebClient {
public:
    virtual ~WebClient() = default;

    // Anything but an http or https address fails at once (the request is done on return).
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    // Completes the requests whose answers are in; called once a frame by the pump.
    virtual void DeliverFinished() = 0;

protected:
    virtual void Start(std::shared_ptr<WebRequest> request) = 0;
};

}  // namespace engine
