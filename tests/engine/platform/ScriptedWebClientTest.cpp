/*
 * Exercises the scripted web client, which answers requests from prepared replies instead of the
 * network. A test registers answers by address, sends requests, then steps frames so that replies
 * come due, and reads the results through the request, a finish handler or a coroutine. The
 * fixture installs the client in Platform, so components that ask Platform::web() get the same
 * object the test scripts.
 */
#include "engine/platform/ScriptedWebClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class ScriptedWebClientTest : public EngineTest {
public:
    // Platform owns the client; web is a plain reference that stays usable until Platform::Reset.
    ScriptedWebClientTest() : web(Platform::Install(std::make_unique<ScriptedWebClient>())) {}
    void TearDown() override {
        // The engine is torn down while the scripted client is still installed. After Reset the
        // reference in web must not be used.
        EngineTest::TearDown();
        Platform::Reset();
    }
    ScriptedWebClient& web;
};

// Reads a country code the way a game service would: start, wait, read, release.
struct CountryReader : Behaviour {
    std::string url;
    std::string code;
    std::string error;
    // Stays -1 until the coroutine has run to its end, with either outcome.
    int doneFrame = -1;
    // The url is read in Start, not on creation, so a test can set it after AddComponent and
    // before the next Step.
    void Start() override { StartCoroutine(Read(url)); }
    // The address is taken by value so that the coroutine keeps its own copy while it is
    // suspended.
    Coroutine Read(std::string address) {
        std::shared_ptr<WebRequest> request = Platform::web().Get(address);
        co_await request;
        if (request->succeeded()) {
            code = request->text();
        } else {
            error = request->error();
        }
        doneFrame = Time::frameCount();
    }
};

TEST_F(ScriptedWebClientTest, AnswersComeAfterTheirLatencyInFramesOrSeconds) {
    web.Answer("https://example.test/now", ScriptedAnswer::Ok("1"));
    web.Answer("https://example.test/frames", ScriptedAnswer::Ok("3").After(3));
    // A latency of one frame and 0.5 seconds ends when both have passed: frames last 1/60 second
    // here, so the answer comes on frame 30, not on frame 1.
    web.Answer("https://example.test/seconds", ScriptedAnswer::Ok("0.5s").After(1, 0.5f));
    Step();
    int start = Time::frameCount();
    std::vector<std::pair<std::string, int>> arrivals;
    for (const char* path : {"now", "frames", "seconds"}) {
        auto request = web.Get(std::string("https://example.test/") + path);
        request->OnFinished(
            [&](WebRequest& done) { arrivals.emplace_back(done.text(), Time::frameCount()); });
    }
    EXPECT_EQ(web.inFlight(), 3);
    Advance(1.0f);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0], std::make_pair(std::string("1"), start + 1));
    EXPECT_EQ(arrivals[1], std::make_pair(std::string("3"), start + 3));
    EXPECT_EQ(arrivals[2], std::make_pair(std::string("0.5s"), start + 30));
}

TEST_F(ScriptedWebClientTest, FailuresStatusesAndSilence) {
    // An HTTP error still counts as an answer: code and body stay readable, unlike with a
    // connection failure.
    web.Answer("http://a.test/", ScriptedAnswer::Status(404, "gone"));
    web.Answer("http://b.test/", ScriptedAnswer::Failure("Cannot connect to destination host"));
    web.Answer("http://c.test/", ScriptedAnswer::NoAnswer());
    auto status = web.Get("http://a.test/");
    auto failure = web.Get("http://b.test/");
    auto silent = web.Get("http://c.test/");
    // With no answer registered and no fallback set, the request fails as a connection error
    // instead of hanging.
    auto unknown = web.Get("http://unknown.test/");
    Step(5);
    EXPECT_EQ(status->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(status->responseCode(), 404);
    EXPECT_EQ(status->text(), "gone");
    EXPECT_EQ(failure->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(failure->error(), "Cannot connect to destination host");
    EXPECT_FALSE(silent->isDone());
    EXPECT_EQ(unknown->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(web.requested().size(), 4u);
    // Three of the four requests have finished; the one scripted with NoAnswer stays in flight.
    EXPECT_EQ(web.inFlight(), 1);
}

TEST_F(ScriptedWebClientTest, ACoroutineAwaitsTheRequest) {
    web.Answer("https://country.test/", ScriptedAnswer::Ok("RU\n").After(2));
    // The fallback answers addresses without a reply of their own, here the one of the second
    // reader. It has no added latency, so that reader finishes before the one waiting two frames.
    web.setFallback(ScriptedAnswer::Failure("offline"));
    auto* found = Make("checker")->AddComponent<CountryReader>();
    found->url = "https://country.test/";
    auto* offline = Make("offline")->AddComponent<CountryReader>();
    offline->url = "https://elsewhere.test/";
    Step(5);
    EXPECT_EQ(found->code, "RU\n");
    EXPECT_EQ(offline->error, "offline");
    EXPECT_GT(found->doneFrame, offline->doneFrame);
}

TEST_F(ScriptedWebClientTest, ARequestStartedFromAHandlerWaitsForALaterFrame) {
    web.setFallback(ScriptedAnswer::Ok("again"));
    std::shared_ptr<WebRequest> second;
    auto first = web.Get("http://one.test/");
    // The handler sends a request while the client is delivering answers. The new one must not
    // complete in that same pass, or a handler that keeps asking could hold up the frame for ever.
    first->OnFinished([&](WebRequest&) { second = web.Get("http://two.test/"); });
    Step();
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    Step();
    EXPECT_TRUE(second->isDone());
}

TEST_F(ScriptedWebClientTest, RefusedAddressesNeverReachTheScript) {
    // The scheme is refused at once: the request is done without a Step, and the client doesn't
    // record it as requested.
    auto request = web.Get("ftp://files.test/");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(web.requested().empty());
}

}  // namespace
}  // namespace engine::testing
