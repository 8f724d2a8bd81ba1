/*
 * Records the outcome of a request and then completes the operation. Complete() comes last in both
 * paths, so that handlers find the result, status and error filled in.
 */
#include "engine/platform/WebRequest.h"

#include <fmt/format.h>

namespace engine {

void WebRequest::OnFinished(std::function<void(WebRequest&)> handler) {
    OnCompleted([this, handler = std::move(handler)](AsyncOperation&) { handler(*this); });
}

void WebRequest::FinishWithAnswer(long responseCode, std::string text) {
    responseCode_ = responseCode;
    text_ = std::move(text);
    // A 404 gives ProtocolError with "HTTP error 404" and keeps its body; every status below 400
    // counts as success.
    if (responseCode >= 400) {
        result_ = WebRequestResult::ProtocolError;
        error_ = fmt::format("HTTP error {}", responseCode);
    } else {
        result_ = WebRequestResult::Success;
    }
    Complete();
}

void WebRequest::FinishWithFailure(std::string error) {
    result_ = WebRequestResult::ConnectionError;
    error_ = std::move(error);
    Complete();
}

}  // namespace engine
