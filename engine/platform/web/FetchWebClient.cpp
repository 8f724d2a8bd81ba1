/*
 * Runs GET requests through the Emscripten fetch API and holds their answers until the frame is
 * ready for them. Start records the request under its fetch handle, Finished moves it from there
 * into the answer queue, and DeliverFinished empties the queue into the requests. The map shares
 * ownership of a request, which keeps it alive while the browser works.
 */
#include "engine/platform/web/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

FetchWebClient::~FetchWebClient() {
    for (auto& [fetch, request] : inFlight_)
        emscripten_fetch_close(fetch);  // aborts it; its callbacks no longer run
}

void FetchWebClient::Start(std::shared_ptr<WebRequest> request) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(request->options().timeoutSeconds * 1000.0);
    // The callback is a static function and finds its client through this pointer.
    attributes.userData = this;
    attributes.onsuccess = &FetchWebClient::Finished;
    attributes.onerror = &FetchWebClient::Finished;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request->url().c_str());
    inFlight_[fetch] = std::move(request);
}

// Any answer with a status is the server's (a 404 included); status 0 means none came: no
// route, a refused connection, a blocked cross-origin answer or the timeout.
void FetchWebClient::Finished(emscripten_fetch_t* fetch) {
    auto* client = static_cast<FetchWebClient*>(fetch->userData);
    auto found = client->inFlight_.find(fetch);
    if (found != client->inFlight_.end()) {
        Answer answer{.request = std::move(found->second), .status = fetch->status};
        // The body is copied because closing the fetch below frees its data.
        if (fetch->data != nullptr) answer.body.assign(fetch->data, fetch->numBytes);
        client->answers_.push_back(std::move(answer));
        client->inFlight_.erase(found);
    }
    emscripten_fetch_close(fetch);
}

void FetchWebClient::DeliverFinished() {
    // Taken out first, so a request that starts or queues more work while finishing cannot disturb
    // this loop.
    std::vector<Answer> answers = std::move(answers_);
    answers_.clear();
    for (Answer& answer : answers) {
        if (answer.status == 0) {
            answer.request->FinishWithFailure("the browser got no answer from " +
                                              answer.request->url());
        } else {
            answer.request->FinishWithAnswer(answer.status, std::move(answer.body));
        }
    }
}

}  // namespace engine
