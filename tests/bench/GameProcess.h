#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace hr::bench {

/// The game program, run as a player would start it, for figures that include the process's own start.
class GameProcess {
public:
    /// Starts the game with these arguments; its output is read through a pipe.
    explicit GameProcess(const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    /// Reads the output until a line starts with `prefix`; false if the game ends first.
    bool waitForLine(const std::string& prefix);
    /// Waits for the game to end; true if it succeeded and printed a line starting with `prefix`.
    bool finish(const std::string& prefix);
    /// The most memory the game held resident, in MB, once it has finished.
    double peakResidentMb() const { return peakResidentMb_; }
    /// Processor time the game used, in ms, once it has finished: on a busy machine it stays put
    /// while the wall-clock figures grow with the wait for a core.
    double cpuMs() const { return cpuMs_; }

private:
    bool readLine(std::string& line);

    int pid_ = -1;
    int output_ = -1;
    std::string pending_;
    bool sawPrefix_ = false;
    double peakResidentMb_ = 0;
    double cpuMs_ = 0;
};

/// A fresh folder for one run's saved progress and log, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start);

} // namespace hr::bench
