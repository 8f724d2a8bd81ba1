/*
 * Runs a CountryChecker component against scripted answers, a loopback HTTP server and a TLS
 * server with a self-signed certificate, then judges it by its log lines and by the static
 * russiaCountry flag. The flag and the installed web client belong to no single world, so the
 * fixture clears the one on entry and resets the platform on exit. A test that looks something up
 * installs its client first and then calls Check, which steps frames until one more answer is
 * logged.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/CurlWebClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedWebClient.h"
#include "services/net/CountryAnswer.h"
#include "services/net/CountryChecker.h"
#include "tests/support/EngineTest.h"

// The web client's own loopback test server; one copy of it serves both suites.
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempPath.h"

namespace {

using CountryCheck::CountryChecker;

// Waits until something accepts connections on the loopback port.
bool Listening(int port) {
    // With a 10 ms pause after each refusal, 500 attempts give a slow server about five seconds to
    // come up.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Each attempt takes a new socket, because POSIX leaves a socket's state unspecified after
        // a failed connect.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (connected) return true;
        usleep(10'000);
    }
    return false;
}

class CountryCheckerTest : public engine::testing::EngineTest {
protected:
    CountryCheckerTest() { CountryChecker::russiaCountry = false; }
    // TearDown has already dropped the world by now, so no component is left when the platform is
    // reset.
    ~CountryCheckerTest() override { engine::Platform::Reset(); }

    // A checker asking `endpoint`, run until its answer is in.
    void Check(const std::string& endpoint) {
        auto* object = Make("Country");
        // The object stays inactive until the endpoint is set, so activation starts the checker
        // with the right address in place.
        object->SetActive(false);
        object->AddComponent<CountryChecker>()->endpoint = endpoint;
        object->SetActive(true);
        // The real client answers in wall-clock time, so frames wait a little for it.
        int answers = Answers();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The log keeps lines from earlier calls in the same test, so the loop waits for the count
        // to change: a third Check goes from 2 to 3. After 20 real seconds it gives up silently,
        // and the caller's own expectations report the missing answer.
        while (Answers() == answers && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Both outcomes count, so a failed lookup ends the wait in Check just as a successful one
    // does.
    int Answers() const {
        return log().Count("Current country: ") + log().Count("Error fetching country: ");
    }
};

TEST_F(CountryCheckerTest, TheAnswerIsTrimmedAndComparedExactly) {
    struct Case {
        const char* answer;
        const char* code;
    } cases[] = {{"RU\n", "RU"}, {" \tRU\r\n", "RU"}, {"ru", "ru"},
                 {"", ""},       {"\n\n", ""},        {"R U", "R U"}};
    // Whitespace goes from the ends only, and case is kept: " \tRU\r\n" becomes "RU", while "R U"
    // and "ru" come back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(CountryCheck::CountryAnswer::Code(c.answer), c.code) << c.answer;
    EXPECT_TRUE(CountryCheck::CountryAnswer::IsRussia("RU"));
    EXPECT_FALSE(CountryCheck::CountryAnswer::IsRussia("ru"));
    EXPECT_FALSE(CountryCheck::CountryAnswer::IsRussia("RUS"));
    EXPECT_EQ(CountryCheck::CountryAnswer::LogSafe("RU"), "RU");
    // The newline and the control byte each become '?', so an odd answer still takes one log line.
    EXPECT_EQ(CountryCheck::CountryAnswer::LogSafe("R\nU\x01"), "R?U?");
    // 70 characters are cut to the first 64 plus the dots, 67 in all.
    EXPECT_EQ(CountryCheck::CountryAnswer::LogSafe(std::string(70, 'x')),
              std::string(64, 'x') + "...");
}

TEST_F(CountryCheckerTest, OnlyRUFlagsTheCountry) {
    auto& web = engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
    struct Case {
        const char* answer;
        bool russia;
        const char* shown;
    } cases[] = {{"RU\n", true, "Current country: RU"},
                 {"ru", false, "Current country: ru"},
                 {"DE", false, "Current country: DE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Clears the true left by the "RU\n" round, so that the later rounds have to earn their
        // false.
        CountryChecker::russiaCountry = false;
        // The address of the case makes a URL unique to the round, so each answer is scripted for
        // its own request.
        std::string url = fmt::format("https://country.test/{}", static_cast<const void*>(&c));
        web.Answer(url, engine::ScriptedAnswer::Ok(c.answer));
        Check(url);
        EXPECT_EQ(CountryChecker::russiaCountry, c.russia);
        EXPECT_TRUE(log().Contains(c.shown));
        EXPECT_TRUE(log().Contains(c.russia ? "My country is Russia" : "My country is not Russia"));
    }
}

TEST_F(CountryCheckerTest, AFailedLookupIsLoggedAndNotRetried) {
    auto& web = engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
    web.Answer("https://country.test/", engine::ScriptedAnswer::Failure("Could not resolve host"));
    Check("https://country.test/");
    // Ten virtual seconds, about 600 frames, give a retry time to appear as a second request.
    Advance(10.0f);
    EXPECT_TRUE(log().Contains("Error fetching country: Could not resolve host"));
    EXPECT_FALSE(CountryChecker::russiaCountry);
    EXPECT_EQ(web.requested().size(), 1u);
}

TEST_F(CountryCheckerTest, TheConfiguredEndpointIsHttps) {
    // Searching backwards from position 0 can match only at the start, so the result is 0 for an
    // https prefix and npos otherwise.
    EXPECT_EQ(CountryChecker::EndpointFromConfiguration().rfind("https://", 0), 0u);
}

TEST_F(CountryCheckerTest, ALoopbackServerAnswersThroughTheRealClient) {
    engine::Platform::Install(std::make_unique<engine::CurlWebClient>());
    engine::testing::LocalHttpServer server;
    // The route must exist before Check sends its request, or the server would answer 404.
    server.Route("/country", {200, "RU\n"});
    Check(server.Url("/country"));
    EXPECT_TRUE(CountryChecker::russiaCountry);
    EXPECT_TRUE(log().Contains("My country is Russia"));
}

TEST_F(CountryCheckerTest, AnUntrustedCertificateIsRefused) {
    if (std::system("command -v openssl > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the openssl program is needed to serve TLS";
    auto folder = engine::testing::UniqueTempPath("doorkeeper-country-tls");
    std::filesystem::create_directories(folder);
    std::string key = (folder / "key.pem").string();
    std::string certificate = (folder / "cert.pem").string();
    // The key is written without a passphrase, so that s_server can start without prompting. The
    // certificate signs itself, which gives the client no known issuer to accept it by.
    std::string make = fmt::format(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout {} "
        "-out {} > /dev/null 2>&1",
        key, certificate);
    ASSERT_EQ(std::system(make.c_str()), 0);
    int port = engine::testing::LocalHttpServer::UnusedPort();
    std::string accept = fmt::format("127.0.0.1:{}", port);
    pid_t pid = fork();
    if (pid == 0) {
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
               "-cert", certificate.c_str(), "-key", key.c_str(), nullptr);
        // Reached only when execlp fails. _exit ends the child without running the exit handlers
        // or flushing the stdio buffers it copied from the test process.
        _exit(127);
    }
    // Without this wait the client could meet a refused connection instead of the certificate.
    ASSERT_TRUE(Listening(port));
    engine::Platform::Install(std::make_unique<engine::CurlWebClient>());
    Check(fmt::format("https://127.0.0.1:{}/", port));
    // The server is stopped and reaped before its key and certificate are deleted, and before the
    // expectations, so a failing one leaves no child behind.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(log().Contains("Error fetching country: ")) << "answered";
    // A plain connection failure logs the same error prefix, so the word "certificate" shows that
    // the TLS check did the refusing.
    EXPECT_TRUE(log().Contains("certificate")) << ::testing::PrintToString(log().Messages());
    EXPECT_FALSE(CountryChecker::russiaCountry);
}

}  // namespace
