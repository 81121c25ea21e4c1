#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace hr {
namespace {

struct LogSinks {
    LogLevel stderrLevel = LogLevel::Info;
    std::ofstream file;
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

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogSinks& s = sinks();
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << text << '\n';
        s.file.flush();
    }
    for (LogCapture* capture : s.captures) {
        capture->lines_.push_back({level, std::string(text)});
    }
}

void Log::setStderrLevel(LogLevel level) { sinks().stderrLevel = level; }

void Log::setFile(const std::filesystem::path& file) {
    LogSinks& s = sinks();
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    s.file.open(file, std::ios::app);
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
