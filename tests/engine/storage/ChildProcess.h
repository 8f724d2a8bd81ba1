#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace engine::testing {

// This test program started again as a helper process with `variable=value` in its
// environment; a static initializer in the test file sees the variable and runs the helper
// before main, so no test framework is involved there. The helper reports on its stdout and
// reads its stdin, which the parent can close to tell it to finish.
class ChildProcess {
public:
    ChildProcess(const char* variable, const std::string& value) {
        std::string setting = std::string(variable) + "=" + value;
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            environment.push_back(*entry);
        environment.push_back(setting.data());
        environment.push_back(nullptr);
        char name[] = "store-helper";
        char* arguments[] = {name, nullptr};
        int output[2], input[2];
        if (pipe(output) != 0 || pipe(input) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            dup2(input[0], STDIN_FILENO);
            for (int fd : {output[0], output[1], input[0], input[1]})
                close(fd);
            execve("/proc/self/exe", arguments, environment.data());
            _exit(127);
        }
        close(output[1]);
        close(input[0]);
        output_ = output[0];
        input_ = input[1];
    }
    ~ChildProcess() {
        CloseInput();
        if (pid_ > 0 && status_ < 0) Kill(SIGKILL);
        if (output_ >= 0) close(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // What the child wrote up to its first line end, waiting at most `seconds`.
    std::string ReadLine(int seconds) {
        std::string text;
        pollfd entry{output_, POLLIN, 0};
        while (text.find('\n') == std::string::npos && poll(&entry, 1, seconds * 1000) == 1) {
            char byte;
            if (read(output_, &byte, 1) != 1) break;
            text += byte;
        }
        return text;
    }

    void CloseInput() {
        if (input_ >= 0) close(input_);
        input_ = -1;
    }

    // The child's wait status.
    int Wait() {
        if (status_ < 0 && pid_ > 0) waitpid(pid_, &status_, 0);
        return status_;
    }

    int Kill(int signal) {
        kill(pid_, signal);
        return Wait();
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
    int status_ = -1;
};

// For the helper: writes one report line to the parent.
inline void ReportToParent(const char* line) {
    std::string text = std::string(line) + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(3);
}

// For the helper: blocks until the parent closes its side.
inline void WaitForParent() {
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

}  // namespace engine::testing
