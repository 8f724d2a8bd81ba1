#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TempFolder.h"

extern char** environ;

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWriterVariable = "DOORKEEPER_STORE_WRITER";

// The test program started again as the writer: it sets values, reports, and waits to be
// killed. It runs before main, so no test framework is involved.
[[noreturn]] void RunWriter(const char* file) {
    KeyValueStore store{fs::path(file)};
    for (int level = 1; level <= 20; ++level)
        store.SetInt("Level", level);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "last words");
    static const char kReport[] = "set\n";
    ssize_t written = write(STDOUT_FILENO, kReport, sizeof kReport - 1);
    if (written != sizeof kReport - 1) _exit(3);
    for (;;)
        pause();
}

[[maybe_unused]] const bool kStartedAsWriter = [] {
    if (const char* file = std::getenv(kWriterVariable)) RunWriter(file);
    return false;
}();

// Reads what the child reports, for at most `seconds`.
std::string ReadReport(int fd, int seconds) {
    std::string text;
    pollfd entry{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&entry, 1, seconds * 1000) == 1) {
        char buffer[64];
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

TEST(StoreDurability, ValuesSetRightBeforeAKillAreThereOnTheNextRun) {
    TempFolder folder;
    fs::path file = folder / KeyValueStore::kFileName;
    std::string variable = std::string(kWriterVariable) + "=" + file.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.push_back(*entry);
    environment.push_back(variable.data());
    environment.push_back(nullptr);
    char name[] = "store-writer";
    char* arguments[] = {name, nullptr};

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(report[1], STDOUT_FILENO);
        close(report[0]);
        close(report[1]);
        execve("/proc/self/exe", arguments, environment.data());
        _exit(127);
    }
    close(report[1]);
    std::string said = ReadReport(report[0], 60);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);

    ASSERT_EQ(said, "set\n");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    KeyValueStore store(file);
    EXPECT_FALSE(store.setAsideFile());
    EXPECT_EQ(store.GetInt("Level"), 20);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("name"), "last words");
}

}  // namespace
}  // namespace engine::testing
