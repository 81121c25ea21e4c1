/*
 * Starts the game as a child process with its standard output on a pipe, and reads that output
 * line by line. Once the output ends, the child is reaped and its memory and processor time are
 * taken from the kernel's accounting. A scratch folder and a millisecond clock helper complete
 * what a process benchmark needs.
 */
#include "bench/GameProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace hr::bench {

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> argv{HOVERRACE_GAME};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers lead into argv's strings, so argv must not change from here until the spawn.
    // The list has to end with a null pointer.
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, HOVERRACE_GAME, &actions, nullptr, pointers.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never report the end of output after the
    // game exits.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

GameProcess::~GameProcess() {
    // Waits for a game still running instead of killing it, so no zombie is left.
    if (pid_ > 0) finish("");
    if (output_ >= 0) close(output_);
}

bool GameProcess::readLine(std::string& line) {
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t got = output_ >= 0 ? read(output_, buffer, sizeof buffer) : 0;
        // End of output or an error. A last piece without a newline stays in pending_ and is not
        // returned.
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

bool GameProcess::waitForLine(const std::string& prefix) {
    for (std::string line; readLine(line);) {
        if (line.rfind(prefix, 0) == 0) {
            sawPrefix_ = true;
            return true;
        }
    }
    return false;
}

bool GameProcess::finish(const std::string& prefix) {
    if (pid_ <= 0) return false;
    if (!prefix.empty() && !sawPrefix_) waitForLine(prefix);
    for (std::string line; readLine(line);) {} // the rest, so the game never blocks on a full pipe
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    peakResidentMb_ = static_cast<double>(usage.ru_maxrss) / 1024; // Linux counts it in kilobytes
    auto ms = [](const timeval& t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000; };
    cpuMs_ = ms(usage.ru_utime) + ms(usage.ru_stime);
    // Marks the child as reaped, so the destructor does not wait for it again.
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && (prefix.empty() || sawPrefix_);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hoverrace-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace hr::bench
