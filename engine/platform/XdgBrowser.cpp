/*
 * Starts the opener program through two forks and reports whether it could be executed. Launch
 * finds the program, forks a short-lived child and waits for it, while that child forks the opener
 * and exits. A pipe shared by the processes carries back the errno of a failed exec, so Launch
 * returns only after the exec has succeeded or failed.
 */
#include "engine/platform/XdgBrowser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The program's path, found before forking so the child does nothing but exec.
std::optional<std::string> FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry means the current folder, so "/bin::/usr/bin" also tries "./" plus
        // the program.
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecOpener(const char* path, char* const* arguments, int report) {
    pid_t opener = fork();
    // The middle process exits at once, so the opener is orphaned and the system reaps it, not the
    // game.
    if (opener != 0) _exit(opener < 0 ? 1 : 0);
    int quiet = open("/dev/null", O_RDWR);
    if (quiet >= 0) {
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
    }
    execve(path, arguments, environ);
    // Saved before write() can change errno.
    int error = errno;
    ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

}  // namespace

XdgBrowser::XdgBrowser(std::string program) : program_(std::move(program)) {}

bool XdgBrowser::Launch(const std::string& url) {
    std::optional<std::string> path = FindProgram(program_);
    if (!path) {
        Log::Error("OpenURL: '{}' was not found; cannot open the address", program_);
        return false;
    }
    // execve takes non-const strings, hence the copies, made before the fork because allocating in
    // the child is not async-signal-safe.
    std::string name = program_;
    std::string address = url;
    char* arguments[] = {name.data(), address.data(), nullptr};

    // Closed on exec: reading end-of-file means the opener started.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("OpenURL: cannot start '{}' ({})", program_, std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child == 0) ExecOpener(path->c_str(), arguments, report[1]);
    // Must come before the read: while the parent holds a write end, end-of-file never arrives.
    close(report[1]);
    int status = 0;
    if (child > 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    int execError = 0;
    ssize_t got;
    while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("OpenURL: cannot start '{}'", program_);
        return false;
    }
    // A full int means exec failed; a successful exec closes the pipe and gives 0 bytes.
    if (got == sizeof execError) {
        Log::Error("OpenURL: cannot run '{}' ({})", program_, std::strerror(execError));
        return false;
    }
    return true;
}

}  // namespace engine
