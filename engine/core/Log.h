#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Process-wide developer log: stderr, an optional file, and capture sinks for tests.
class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warn(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    template <class... Args>
    static void info(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void warn(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void write(LogLevel level, std::string_view text);

    /// Lines below this level are not written to stderr (files and captures get everything).
    static void setStderrLevel(LogLevel level);
    /// Appends every line to this file from now on; an empty path closes it. Whenever the file
    /// would pass `maxBytes` it becomes "<file>.1" (replacing the one before) and a fresh file
    /// starts, so the log keeps at most about twice `maxBytes` however long the game is played.
    static void setFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kLogFileBytes);

    /// Two files of this size keep thousands of races' worth of lines.
    static constexpr std::uintmax_t kLogFileBytes = 2u << 20;
};

/// Collects every log line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace hr
