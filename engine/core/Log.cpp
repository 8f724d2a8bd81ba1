/*
 * Stamps each message with the frame and game time once, then hands the same line to every
 * registered sink. The file and stderr sinks pass it through a LogRepeatFilter, which calls back
 * into WriteNow for whatever is to be printed. The sink list is shared by the whole program, holds
 * bare pointers and has no locking.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/LogRepeatFilter.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::vector<LogSink*>& Sinks() {
    // Built on first use, so a sink can be added even from another static's constructor.
    static std::vector<LogSink*> sinks;
    return sinks;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

std::string LogLine::Formatted() const {
    return fmt::format("[f {} t {:.3f}] {}: {}", frame, time, LogLevelName(level), message);
}

bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int CaptureSink::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        // Counts lines, not occurrences, and looks at the message without its formatted prefix. An
        // empty text matches every line.
        return line.message.find(text) != std::string::npos;
    }));
}

std::vector<std::string> CaptureSink::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(lines.size());
    for (const LogLine& line : lines)
        messages.push_back(line.message);
    return messages;
}

// Append mode keeps what the file already holds. If opening fails, file_ is null and lines skip
// the file, but problems can still be copied to stderr.
FileSink::FileSink(const std::string& path, bool copyProblemsToStderr)
    : file_(std::fopen(path.c_str(), "a")),
      copyProblemsToStderr_(copyProblemsToStderr),
      repeats_(std::make_unique<LogRepeatFilter>()) {}

FileSink::~FileSink() {
    // Before fclose, because the filter may write its last lines through WriteNow, which uses
    // file_.
    repeats_->Finish([this](const LogLine& line) { WriteNow(line); });
    if (file_ != nullptr) std::fclose(file_);
}

void FileSink::Write(const LogLine& line) {
    repeats_->Pass(line, [this](const LogLine& passed) { WriteNow(passed); });
}

void FileSink::WriteNow(const LogLine& line) {
    std::string text = line.Formatted();
    if (file_ != nullptr) {
        std::fprintf(file_, "%s\n", text.c_str());
        std::fflush(file_);
    }
    if (copyProblemsToStderr_ && line.level != LogLevel::Info)
        std::fprintf(stderr, "%s\n", text.c_str());
}

StderrSink::StderrSink(LogLevel minimum)
    : minimum_(minimum), repeats_(std::make_unique<LogRepeatFilter>()) {}

StderrSink::~StderrSink() {
    repeats_->Finish([this](const LogLine& line) { WriteNow(line); });
}

void StderrSink::Write(const LogLine& line) {
    // Compares by enum order, Info lowest. Lines below the minimum never reach the filter, so they
    // have no part in its counting.
    if (line.level >= minimum_)
        repeats_->Pass(line, [this](const LogLine& passed) { WriteNow(passed); });
}

void StderrSink::WriteNow(const LogLine& line) {
    std::fprintf(stderr, "%s\n", line.Formatted().c_str());
}

void Log::Write(LogLevel level, std::string_view message) {
    // The text is copied because a sink such as CaptureSink keeps the line after the caller's view
    // may have expired.
    LogLine line{Time::frameCount(), Time::timeAsDouble(), level, std::string(message)};
    // A sink may remove itself while writing; walk a copy.
    std::vector<LogSink*> sinks = Sinks();
    // Changes to the list show from the next message on: a sink removed by another during this
    // loop may still be called, so it must outlive the loop.
    for (LogSink* sink : sinks)
        sink->Write(line);
}

void Log::AddSink(LogSink* sink) {
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    // Drops every entry for this sink, even if it was added twice; an unknown sink changes
    // nothing.
    std::erase(Sinks(), sink);
}

}  // namespace engine
