#pragma once

#include <functional>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    // No answer: refused address, no route, refused connection, TLS failure, timeout, too many
    // redirects.
    ConnectionError,
    // The server answered with a status of 400 or more.
    ProtocolError,
};

struct WebRequestOptions {
    double timeoutSeconds = 30.0;  // the whole transfer
    double connectTimeoutSeconds = 10.0;
    int maxRedirects = 5;
    // A PEM file of certificates trusted instead of the system's list, for a server of our own
    // (a test's loopback server); empty: the system's list. Never taken from outside input.
    std::string trustedCertificates;
};

// A web GET in flight. It completes on the main thread, at the start of a frame; co_await it
// from a coroutine or add a handler.
class WebRequest : public AsyncOperation {
public:
    WebRequest(std::string url, WebRequestOptions options)
        : url_(std::move(url)), options_(options) {}

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }
    WebRequestResult result() const { return result_; }
    bool succeeded() const { return result_ == WebRequestResult::Success; }
    // The HTTP status of the last answer; 0 when none came.
    long responseCode() const { return responseCode_; }
    // The body of the answer (also for a protocol error).
    const std::string& text() const { return text_; }
    // Empty on success.
    const std::string& error() const { return error_; }

    // Runs once the request is done (at once when it already is).
    void OnFinished(std::function<void(WebRequest&)> handler);

    // For the client that performs the request.
    void FinishWithAnswer(long responseCode, std::string text);
    void FinishWithFailure(std::string error);

private:
    std::string url_;
    WebRequestOptions options_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
