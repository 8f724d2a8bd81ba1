#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Reads whole files on one worker thread, so that an asynchronous load's disk time overlaps the
// frame that asked for it. Only bytes cross threads; everything else stays on the main thread.
// A browser build has no threads and its files are in memory: there a read is done on Submit.
class FileReader {
public:
    using Result = std::shared_future<std::optional<std::string>>;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kWorkerThread = false;
#else
    static constexpr bool kWorkerThread = true;
#endif

    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Nothing in the result when the file cannot be read.
    Result Submit(std::filesystem::path file);
    static std::optional<std::string> ReadAll(const std::filesystem::path& file);

private:
    struct Job {
        std::filesystem::path file;
        std::promise<std::optional<std::string>> result;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
