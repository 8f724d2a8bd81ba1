/*
 * Queues file reads for one worker thread and hands each caller a shared future for the bytes. The
 * mutex guards the queue and the stop flag, and the worker starts with the first job.
 */
#include "engine/assets/FileReader.h"

#include <fstream>
#include <iterator>

namespace engine {

FileReader::~FileReader() {
    {
        std::lock_guard lock(mutex_);
        // Stopping wins over queued work: the read in progress finishes, and futures of jobs still
        // waiting end with a broken promise.
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

FileReader::Result FileReader::Submit(std::filesystem::path file) {
    std::promise<std::optional<std::string>> promise;
    // Taken before the promise moves into the queue, after which it can no longer be asked for its
    // future.
    Result result = promise.get_future().share();
    if constexpr (!kWorkerThread) {
        promise.set_value(ReadAll(file));
        return result;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(file), std::move(promise)});
        if (!worker_.joinable()) worker_ = std::thread(&FileReader::Run, this);
    }
    wake_.notify_one();
    return result;
}

std::optional<std::string> FileReader::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void FileReader::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Done without the lock, so Submit never waits for the disk.
        job.result.set_value(ReadAll(job.file));
    }
}

}  // namespace engine
