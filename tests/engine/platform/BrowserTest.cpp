/*
 * Tests opening web addresses, first with a scripted browser that records what it was given, then
 * with the real one, which starts an external opener program. The real one is pointed at a small
 * shell script that writes down its arguments, or at programs that do not exist.
 */
#include "engine/platform/XdgBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/platform/ScriptedBrowser.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class BrowserTest : public EngineTest {};

TEST_F(BrowserTest, OnlyWebAddressesAreOpened) {
    ScriptedBrowser browser;
    EXPECT_TRUE(browser.OpenUrl("https://play.example.test/store?id=door"));
    EXPECT_TRUE(browser.OpenUrl("http://example.test/"));
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.test",
          "intent://scan/#Intent;scheme=zxing;end", "--help", "example.test", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(browser.OpenUrl(refused));
    }
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://play.example.test/store?id=door",
                                                          "http://example.test/"}));
    // One log line for each of the seven refused entries, the empty one included.
    EXPECT_EQ(log().Count("address refused"), 7);
}

// The opener gets the address as one argument, untouched by any shell.
TEST_F(BrowserTest, TheRealBrowserHandsTheAddressToTheOpenerAsOneArgument) {
    TempFolder folder;
    // The script prints its argument count and then each argument, with a bar after every item. It
    // writes to a side file and renames it, so the wait below cannot see a half-written result.
    fs::path script = folder / "opener";
    fs::path seen = folder / "seen";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << seen.string()
                          << ".part\" && mv \"" << seen.string() << ".part\" \"" << seen.string()
                          << "\"\n";
    // The stream above was a temporary and is closed by now; a script still open for writing could
    // fail to run.
    fs::permissions(script, fs::perms::owner_all);
    // A shell would expand the $(...) and backticks and split at the semicolon and ampersand, so
    // getting the text back unchanged shows that none took part.
    const std::string url = "https://example.test/a?b=$(touch%20pwned);c=`id`&d=1";

    XdgBrowser browser(script.string());
    ASSERT_TRUE(browser.OpenUrl(url));
    // The opener runs as a separate process, so its file may appear after OpenUrl returns. The
    // wait gives up after 5000 tries.
    for (int attempt = 0; attempt < 5000 && !fs::exists(seen); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ifstream in(seen);
    std::string arguments{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(arguments, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(BrowserTest, AMissingOpenerIsReportedNotFatal) {
    TempFolder folder;
    // A full path that does not exist and a bare name that cannot be found are reported with
    // different messages, one of each.
    XdgBrowser absent((folder / "no-such-opener").string());
    EXPECT_FALSE(absent.OpenUrl("https://example.test/"));
    XdgBrowser unnamed("no-such-opener-anywhere");
    EXPECT_FALSE(unnamed.OpenUrl("https://example.test/"));
    EXPECT_EQ(log().Count("OpenURL: cannot run"), 1);
    EXPECT_EQ(log().Count("was not found"), 1);
}

}  // namespace
}  // namespace engine::testing
