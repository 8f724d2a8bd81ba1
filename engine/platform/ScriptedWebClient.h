#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebClient.h"

namespace engine {

// What a scripted address answers, and when.
struct ScriptedAnswer {
    long responseCode = 200;
    std::string text;
    std::string failure;  // not empty: a connection error with this text
    bool never = false;   // the request stays in flight
    int latencyFrames = 1;
    float latencySeconds = 0.0f;  // unscaled; the later of the two latencies counts

    static ScriptedAnswer Ok(std::string text);
    static ScriptedAnswer Status(long responseCode, std::string text = {});
    static ScriptedAnswer Failure(std::string error);
    static ScriptedAnswer NoAnswer();
    ScriptedAnswer After(int frames, float seconds = 0.0f) const;
};

// Canned answers by address, for tests. Like the real client it answers at the start of a
// later frame; an address with no answer of its own gets the fallback (a connection error).
class ScriptedWebClient : public WebClient {
public:
    void Answer(const std::string& url, ScriptedAnswer answer) {
        answers_[url] = std::move(answer);
    }
    void setFallback(ScriptedAnswer answer) { fallback_ = std::move(answer); }
    // Every address sent, in order (refused ones never get this far).
    const std::vector<std::string>& requested() const { return requested_; }
    int inFlight() const { return static_cast<int>(pending_.size()); }

    void DeliverFinished() override;

protected:
    void Start(std::shared_ptr<WebRequest> request) override;

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        ScriptedAnswer answer;
        int dueFrame;
        double dueTime;
    };
    bool Due(const Pending& pending) const;

    std::map<std::string, ScriptedAnswer> answers_;
    ScriptedAnswer fallback_ = ScriptedAnswer::Failure("Cannot resolve destination host");
    std::vector<std::string> requested_;
    std::vector<Pending> pending_;
};

}  // namespace engine
