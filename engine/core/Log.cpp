/*
 * Sends each log line to stderr if its level is high enough, to the log file if one is open, and
 * to the live captures. The shared state is one LogSinks object reached through sinks(), which Log
 * and LogCapture both change. write() checks the size limit before it adds a line to the file,
 * while a LogCapture is in the list from its constructor to its destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace hr {
namespace {

struct LogSinks {
    LogLevel stderrLevel = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0; // in the file, so far
    std::uintmax_t maxFileBytes = Log::kLogFileBytes;
    std::vector<LogCapture*> captures;
};

LogSinks& sinks() {
    static LogSinks instance;
    return instance;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

// Opens the file for appending and notes how much it already holds.
void openFile(LogSinks& s) {
    s.file.open(s.filePath, std::ios::app);
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(s.filePath, unknown);
    s.fileBytes = unknown ? 0 : size;
}

// The full file becomes "<file>.1" and a fresh one starts.
void rotate(LogSinks& s) {
    // The stream closes before the rename. If the rename fails, openFile() appends to the old file
    // and counts its existing bytes.
    s.file.close();
    std::filesystem::path previous = s.filePath;
    previous += ".1";
    std::error_code ignored;
    std::filesystem::rename(s.filePath, previous, ignored);
    openFile(s);
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogSinks& s = sinks();
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        const std::string_view levelPrefix = prefix(level);
        const std::uintmax_t lineBytes = levelPrefix.size() + text.size() + 1;
        // With a limit of 100 and 90 bytes held, a 5-character warning needs 9 + 5 + 1 = 15 bytes,
        // so 105 > 100 rotates first. An empty file takes even an oversized line, since rotating
        // would gain no room.
        if (s.fileBytes > 0 && s.fileBytes + lineBytes > s.maxFileBytes) rotate(s);
        s.file << levelPrefix << text << '\n';
        s.file.flush();
        s.fileBytes += lineBytes;
    }
    for (LogCapture* capture : s.captures) {
        capture->lines_.push_back({level, std::string(text)});
    }
}

void Log::setStderrLevel(LogLevel level) { sinks().stderrLevel = level; }

void Log::setFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    LogSinks& s = sinks();
    if (s.file.is_open()) s.file.close();
    s.filePath = file;
    s.maxFileBytes = maxBytes;
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    openFile(s);
    // No recursion into the file here: write() skips a file that is not open, which leaves stderr
    // and the captures.
    if (!s.file.is_open()) Log::warn("Log: cannot open log file {}", file.string());
}

LogCapture::LogCapture() { sinks().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = sinks().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& line) { return line.level == level; }));
}

} // namespace hr
