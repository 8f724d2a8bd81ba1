/*
 * Plays a web client without a network. Start records the address and queues the request with a
 * copy of its answer and the earliest frame and time for it; DeliverFinished later completes
 * whatever is due. Time comes from the engine's clock, so a test controls delivery by advancing
 * frames.
 */
#include "engine/platform/ScriptedWebClient.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

ScriptedAnswer ScriptedAnswer::Ok(std::string text) {
    return Status(200, std::move(text));
}

ScriptedAnswer ScriptedAnswer::Status(long responseCode, std::string text) {
    ScriptedAnswer answer;
    answer.responseCode = responseCode;
    answer.text = std::move(text);
    return answer;
}

ScriptedAnswer ScriptedAnswer::Failure(std::string error) {
    ScriptedAnswer answer;
    answer.responseCode = 0;
    // This text must not be empty: DeliverFinished tells a failure from an answer by it alone.
    answer.failure = std::move(error);
    return answer;
}

ScriptedAnswer ScriptedAnswer::NoAnswer() {
    ScriptedAnswer answer;
    answer.never = true;
    return answer;
}

ScriptedAnswer ScriptedAnswer::After(int frames, float seconds) const {
    // Works on a copy, so one answer can serve several addresses with different delays.
    ScriptedAnswer answer = *this;
    answer.latencyFrames = frames;
    answer.latencySeconds = seconds;
    return answer;
}

void ScriptedWebClient::Start(std::shared_ptr<WebRequest> request) {
    requested_.push_back(request->url());
    auto it = answers_.find(request->url());
    const ScriptedAnswer& answer = it != answers_.end() ? it->second : fallback_;
    // The answer is copied, so a later Answer() call for this address leaves the request as it
    // was. A latency of 0 frames counts as 1: sent in frame 10, it is due in frame 11 at the
    // earliest.
    pending_.push_back({std::move(request), answer,
                        Time::frameCount() + std::max(answer.latencyFrames, 1),
                        Time::CurrentClock().unscaledTime + answer.latencySeconds});
}

bool ScriptedWebClient::Due(const Pending& pending) const {
    // Both limits must have passed; the small slack absorbs rounding in the summed clock time.
    return !pending.answer.never && Time::frameCount() >= pending.dueFrame &&
           Time::CurrentClock().unscaledTime >= pending.dueTime - 1e-6;
}

void ScriptedWebClient::DeliverFinished() {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (Due(*it)) {
            // Due requests leave pending_ before any handler runs, so a handler's new request
            // cannot disturb this loop.
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers may start new requests; those join pending_ and wait for a later frame.
    for (Pending& each : due) {
        if (!each.answer.failure.empty()) {
            each.request->FinishWithFailure(each.answer.failure);
        } else {
            each.request->FinishWithAnswer(each.answer.responseCode, each.answer.text);
        }
    }
}

}  // namespace engine
