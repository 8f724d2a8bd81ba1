/*
 * Runs the libcurl client against servers on the loopback address and checks results, errors,
 * redirects, timeouts and certificates. Get starts a request that a worker carries out, and its
 * outcome is delivered on the main thread during a frame, so tests have to keep running frames
 * until the request is done. Plain HTTP comes from a local server owned by the fixture, and HTTPS
 * from an openssl child process. The fixture installs the client as the platform's web client and
 * removes it in TearDown, while its server is still alive.
 */
#include "engine/platform/CurlWebClient.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalHttpServer.h"

namespace engine::testing {
namespace {

using Clock = std::chrono::steady_clock;

class CurlWebClientTest : public EngineTest {
public:
    CurlWebClientTest() {
        // Whatever proxy the machine names, these requests stay on the loopback.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        // The platform owns the client; this pointer is for convenience and dangles after
        // Platform::Reset.
        web = &Platform::Install(std::make_unique<CurlWebClient>());
        // A route gives the status, the body, extra header lines ending in \r\n, and whether to
        // leave the request unanswered, as /stall does.
        server.Route("/hello", {200, "hello", "", false});
        server.Route("/broken", {500, "it broke", "", false});
        server.Route("/moved", {302, "", "Location: /hello\r\n", false});
        server.Route("/loop", {302, "", "Location: /loop\r\n", false});
        server.Route("/to-file", {302, "", "Location: file:///etc/hostname\r\n", false});
        server.Route("/stall", {200, "", "", true});
    }
    void TearDown() override {
        EngineTest::TearDown();
        Platform::Reset();
    }

    // Runs frames, with a short real pause between them for the worker, until the request is
    // done or `seconds` of real time have passed.
    bool Finish(const std::shared_ptr<WebRequest>& request, double seconds = 10.0) {
        // The cast is needed because a duration in fractional seconds does not convert implicitly
        // to the clock's whole ticks.
        Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
        while (!request->isDone() && Clock::now() < deadline) {
            // Lets a finish handler tell whether it was called from within Frame or at some other
            // moment.
            insideFrame = true;
            Frame();
            insideFrame = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->isDone();
    }

    LocalHttpServer server;
    CurlWebClient* web = nullptr;
    bool insideFrame = false;
};

TEST_F(CurlWebClientTest, TheAnswerArrivesOnTheMainThreadInsideAFrame) {
    std::thread::id handlerThread;
    bool handledInsideFrame = false;
    int handledFrame = -1;
    auto request = web->Get(server.Url("/hello"));
    // Adding the handler after Get loses nothing, because the outcome is held back until a frame
    // runs.
    request->OnFinished([&](WebRequest&) {
        handlerThread = std::this_thread::get_id();
        handledInsideFrame = insideFrame;
        handledFrame = Time::frameCount();
    });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(web->inFlight(), 1);

    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_TRUE(handledInsideFrame);
    // Finish stops after the frame in which the request completes, so the counter still shows that
    // frame.
    EXPECT_EQ(handledFrame, Time::frameCount());
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(web->inFlight(), 0);
}

TEST_F(CurlWebClientTest, ErrorStatusesAreProtocolErrorsWithTheirBody) {
    auto missing = web->Get(server.Url("/missing"));
    auto broken = web->Get(server.Url("/broken"));
    // Both requests are in flight together, so the second may already be done when its own wait
    // starts.
    ASSERT_TRUE(Finish(missing) && Finish(broken));
    // An answer with an error status is still an answer: it keeps its code and body, while
    // ConnectionError stands for requests that got no usable answer.
    EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->text(), "no such page");
    EXPECT_EQ(missing->error(), "HTTP error 404");
    EXPECT_EQ(broken->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(broken->responseCode(), 500);
    EXPECT_EQ(broken->text(), "it broke");
}

// The reason is libcurl's generic one: its detailed text names the host and port, and an
// address may carry a key.
TEST_F(CurlWebClientTest, ARefusedConnectionIsAConnectionErrorThatNamesNoAddress) {
    int port = LocalHttpServer::UnusedPort();
    auto request = web->Get(fmt::format("http://127.0.0.1:{}", port));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // Zero means that no HTTP status was ever received.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->error().find("127.0.0.1"), std::string::npos) << request->error();
    EXPECT_EQ(request->error().find(std::to_string(port)), std::string::npos) << request->error();
}

TEST_F(CurlWebClientTest, RedirectsAreFollowedOnlyToWebAddressesAndOnlySoFar) {
    auto moved = web->Get(server.Url("/moved"));
    ASSERT_TRUE(Finish(moved));
    EXPECT_EQ(moved->result(), WebRequestResult::Success);
    EXPECT_EQ(moved->text(), "hello");

    int before = server.requests();
    auto loop = web->Get(server.Url("/loop"), {.maxRedirects = 3});
    ASSERT_TRUE(Finish(loop));
    EXPECT_EQ(loop->result(), WebRequestResult::ConnectionError);
    // The first request plus three followed redirects make four; the client gives up instead of
    // sending a fifth.
    EXPECT_EQ(server.requests() - before, 4);

    auto toFile = web->Get(server.Url("/to-file"));
    ASSERT_TRUE(Finish(toFile));
    EXPECT_EQ(toFile->result(), WebRequestResult::ConnectionError);
    // An empty body shows that the local file was not read in place of the redirect's target.
    EXPECT_EQ(toFile->text(), "");
}

TEST_F(CurlWebClientTest, ASilentServerTimesOut) {
    // Well under the 10 seconds Finish waits, so it is the client's own limit that ends the
    // request.
    auto request = web->Get(server.Url("/stall"), {.timeoutSeconds = 0.3});
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
}

TEST_F(CurlWebClientTest, EndingTheClientWithARequestInFlightIsSafe) {
    // The request is shared, so it outlives the client. After the reset, further steps must
    // neither finish it nor touch the destroyed client. TearDown resets the platform once more, so
    // a second reset has to be harmless.
    auto request = web->Get(server.Url("/stall"));
    Frame();
    Platform::Reset();
    Step(2);
    EXPECT_FALSE(request->isDone());
}

TEST_F(CurlWebClientTest, OnlyHttpAndHttpsAddressesAreSent) {
    // Two entries name the test server's real port, so a request sent by mistake would be counted
    // there. The last has an explicit length of 22, that is 17 characters, a null and 4 more,
    // because the string would otherwise stop at the null.
    const std::string refused[] = {
        fmt::format("ftp://127.0.0.1:{}/hello", server.port()),
        "file:///etc/passwd",
        "javascript:alert(1)",
        fmt::format("127.0.0.1:{}/hello", server.port()),
        "",
        "http://",
        "http://127.0.0.1/with a space",
        std::string("http://127.0.0.1/\0evil", 22),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        auto request = web->Get(url);
        // Refused within Get itself, without waiting for a frame.
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_FALSE(request->error().empty());
    }
    // The message repeats the scheme but not the rest of the address.
    EXPECT_EQ(web->Get("gopher://x")->error(),
              "only http and https addresses are accepted, not 'gopher:'");
    // Eight from the list and the gopher one.
    EXPECT_EQ(log().Count("request refused"), 9);
    Step(2);
    EXPECT_EQ(server.requests(), 0);
}

// [SECTION] HTTPS, against a TLS server with a certificate nobody vouches for

// With `pages` it serves the files of that folder, each holding a whole HTTP answer.
class TlsServer {
public:
    explicit TlsServer(const TempFolder& folder, std::string pages = {})
        : port(LocalHttpServer::UnusedPort()), certificate((folder / "cert.pem").string()) {
        std::string key = (folder / "key.pem").string();
        std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + certificate + " > /dev/null 2>&1";
        // On failure pid stays -1, so Listening returns false and the destructor has nothing to
        // stop.
        if (std::system(make.c_str()) != 0) return;
        std::string accept = fmt::format("127.0.0.1:{}", port);
        pid = fork();
        if (pid == 0) {
            // With -HTTP openssl serves files relative to its working directory. The child leaves
            // through _exit so that it does not run the test program's own exit handlers.
            if (!pages.empty() && chdir(pages.c_str()) != 0) _exit(127);
            execlp("openssl", "openssl", "s_server", "-quiet", pages.empty() ? "-www" : "-HTTP",
                   "-accept", accept.c_str(), "-cert", certificate.c_str(), "-key", key.c_str(),
                   nullptr);
            // Reached only if openssl could not be started, since a successful execlp does not
            // return.
            _exit(127);
        }
    }
    ~TlsServer() {
        // This guard matters: kill with a pid of -1 would signal every process the user may
        // signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Collects the ended child so that it does not linger as a zombie.
        waitpid(pid, nullptr, 0);
    }
    // The child needs a moment to open its port, so this tries to connect up to 500 times, 10 ms
    // apart, about five seconds. It returns false at once if no child was started.
    bool Listening() const {
        for (int attempt = 0; pid > 0 && attempt < 500; ++attempt) {
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            bool connected =
                connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (connected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    int port;
    std::string certificate;
    pid_t pid = -1;
};

TEST_F(CurlWebClientTest, HttpsRefusesAnUntrustedCertificateAndAcceptsATrustedOne) {
    if (std::system("command -v openssl > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the openssl program is needed to serve TLS";
    TempFolder folder;
    // Declared after the folder, so the server is stopped before its certificate and key are
    // deleted.
    TlsServer tls(folder);
    ASSERT_TRUE(tls.Listening());
    std::string address = fmt::format("https://127.0.0.1:{}/", tls.port);
    auto refused = web->Get(address);
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    // The failure has to be about the certificate; a server that was merely unreachable would give
    // a ConnectionError too.
    EXPECT_NE(refused->error().find("certificate"), std::string::npos) << refused->error();
    EXPECT_EQ(refused->text(), "");

    WebRequestOptions trusting;
    // The server's own certificate is named as a trusted one, so the same address that was just
    // refused now passes.
    trusting.trustedCertificates = tls.certificate;
    auto accepted = web->Get(address, trusting);
    ASSERT_TRUE(Finish(accepted));
    EXPECT_EQ(accepted->result(), WebRequestResult::Success) << accepted->error();
    EXPECT_EQ(accepted->responseCode(), 200);
}

TEST_F(CurlWebClientTest, HttpsFollowsRedirectsToHttpsButNeverToHttp) {
    if (std::system("command -v openssl > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the openssl program is needed to serve TLS";
    TempFolder folder;
    std::filesystem::path pages = folder / "pages";
    // Has to exist before the server starts, because the child changes into it.
    std::filesystem::create_directories(pages);
    TlsServer tls(folder, pages.string());
    // The pages are written after the server has started, since two of them need its port or the
    // plain server's address. Binary mode keeps the \r\n line ends as they are.
    auto page = [&](const char* name, const std::string& answer) {
        std::ofstream(pages / name, std::ios::binary) << answer;
    };
    page("hello", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    page("to-https", fmt::format("HTTP/1.0 302 Found\r\nLocation: https://127.0.0.1:{}/hello\r\n"
                                 "Content-Length: 0\r\n\r\n",
                                 tls.port));
    // This target would answer with 200 and a body if asked, so the failure below can come only
    // from refusing the step down to HTTP.
    page("to-http", fmt::format("HTTP/1.0 302 Found\r\nLocation: {}\r\nContent-Length: 0\r\n\r\n",
                                server.Url("/hello")));
    ASSERT_TRUE(tls.Listening());
    WebRequestOptions trusting;
    trusting.trustedCertificates = tls.certificate;

    auto secure = web->Get(fmt::format("https://127.0.0.1:{}/to-https", tls.port), trusting);
    ASSERT_TRUE(Finish(secure));
    EXPECT_EQ(secure->result(), WebRequestResult::Success) << secure->error();
    EXPECT_EQ(secure->text(), "hello");

    auto downgraded = web->Get(fmt::format("https://127.0.0.1:{}/to-http", tls.port), trusting);
    ASSERT_TRUE(Finish(downgraded));
    EXPECT_EQ(downgraded->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(downgraded->text(), "");
    EXPECT_EQ(server.requests(), 0) << "the plain address was never asked";
}

}  // namespace
}  // namespace engine::testing
