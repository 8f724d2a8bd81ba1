#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogRepeatFilter;

const char* LogLevelName(LogLevel level);

struct LogLine {
    int frame = 0;
    double time = 0.0;  // game time since start
    LogLevel level = LogLevel::Info;
    std::string message;

    // "[f 3711 t 61.850] info: Reached Waiting Visitor (2)"
    std::string Formatted() const;
};

// Receives every log line; the runner adds the file and stderr sinks, tests a capture sink.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Keeps every line, for tests.
class CaptureSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::string> Messages() const;
    void Clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

// Appends formatted lines to a file (flushed per line, so a crash loses nothing) and copies
// warnings and errors to stderr when asked. Repeats of a problem are counted rather than
// written (LogRepeatFilter).
class FileSink : public LogSink {
public:
    FileSink(const std::string& path, bool copyProblemsToStderr);
    ~FileSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const LogLine& line) override;

private:
    void WriteNow(const LogLine& line);

    std::FILE* file_ = nullptr;
    bool copyProblemsToStderr_;
    std::unique_ptr<LogRepeatFilter> repeats_;
};

class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel minimum);
    ~StderrSink() override;
    void Write(const LogLine& line) override;

private:
    void WriteNow(const LogLine& line);

    LogLevel minimum_;
    std::unique_ptr<LogRepeatFilter> repeats_;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);
    // Sinks are not owned; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

}  // namespace engine
