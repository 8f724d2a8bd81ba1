/*
 * Admits a request in two steps, a valid address and then a running world, before handing it to
 * the concrete client's Start. A refusal returns a request that is already finished, so the caller
 * handles it like any other failure.
 */
#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequestPump.h"

namespace engine {

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url), options);
    // The address is not logged: it may carry a key in its query.
    std::string problem = WebAddress::Problem(request->url());
    if (!problem.empty()) {
        Log::Warning("Web: request refused: {}", problem);
        request->FinishWithFailure(problem);
        return request;
    }
    World* world = World::TryCurrent();
    if (world == nullptr) {
        request->FinishWithFailure("no running world to deliver the answer to");
        return request;
    }
    // Asked for before Start, as the pump is what calls DeliverFinished each frame.
    world->System<WebRequestPump>();
    Start(request);
    return request;
}

}  // namespace engine
