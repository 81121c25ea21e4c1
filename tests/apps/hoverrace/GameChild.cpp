/*
 * Starts the game as a child process and collects what it prints through a pipe. Standard output
 * and standard error share that pipe, and readFor is the one place that reads it, adding to
 * collected_. The public waits read first and then go through reap, which collects the exit status
 * and sets pid_ back to -1. After that, further waits return an empty result.
 */
#include "apps/hoverrace/GameChild.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace hr {
namespace {

using Clock = std::chrono::steady_clock;

// This environment without a display, so the program always runs headless.
std::vector<char*> headlessEnvironment(std::vector<std::string>& storage) {
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
            variable.starts_with("SDL_VIDEODRIVER=")) {
            continue;
        }
        storage.push_back(variable);
    }
    std::vector<char*> pointers;
    // Pointers are taken only once storage is complete, because growing the vector moves its
    // strings and would leave earlier pointers dangling.
    for (std::string& variable : storage) pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

GameChild::GameChild(const std::vector<std::string>& arguments) {
    int ends[2];
    // On failure pid_ and output_ both stay -1, so started() is false and the destructor has
    // nothing to do.
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> argv{HOVERRACE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argPointers;
    for (std::string& argument : argv) argPointers.push_back(argument.data());
    argPointers.push_back(nullptr);
    std::vector<std::string> environment;
    std::vector<char*> envPointers = headlessEnvironment(environment);
    pid_t pid = -1;
    if (posix_spawn(&pid, HOVERRACE_PROGRAM, &actions, nullptr, argPointers.data(), envPointers.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the pipe would never report its end after the
    // child is gone.
    close(ends[1]);
    output_ = ends[0];
}

GameChild::~GameChild() {
    if (pid_ > 0) killAfter(std::chrono::milliseconds(0));
    if (output_ >= 0) close(output_);
}

// True once the output ends (the child closed it by ending); false when `limit` passed first.
bool GameChild::readFor(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (output_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd waiting{output_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check instead of ending the
        // read.
        if (poll(&waiting, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            close(output_);
            output_ = -1;
            return true;
        }
        collected_.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

GameExit GameChild::reap(bool hung) {
    GameExit exit;
    exit.hung = hung;
    if (hung) kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // The pipe may still hold output after the child's death; the limit keeps this from blocking
    // if another process has the write end open.
    readFor(std::chrono::milliseconds(1000)); // what the child wrote before it ended
    exit.exited = WIFEXITED(status);
    // A child that returns 2 gives exited true, status 2, signal 0; one killed by SIGKILL gives
    // exited false, status -1, signal 9.
    exit.status = exit.exited ? WEXITSTATUS(status) : -1;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    exit.output = collected_;
    return exit;
}

bool GameChild::waitForOutput(const std::string& text, int times, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    const auto seen = [&] {
        int found = 0;
        // Counts matches that do not overlap, over all the output since the start, so text that
        // arrived before this call counts too.
        for (auto at = collected_.find(text); at != std::string::npos; at = collected_.find(text, at + text.size())) ++found;
        return found >= times;
    };
    while (!seen()) {
        if (output_ < 0 || Clock::now() >= deadline) return false;
        // Short slices let the text be noticed soon after it arrives; output that ends the pipe is
        // still searched once more before giving up.
        readFor(std::chrono::milliseconds(20));
    }
    return true;
}

GameExit GameChild::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return {};
    return reap(!readFor(limit));
}

GameExit GameChild::killAfter(std::chrono::milliseconds delay) {
    if (pid_ <= 0) return {};
    readFor(delay);
    // A child that has already ended but is not yet reaped keeps its process id, so this signal
    // cannot reach another process.
    kill(pid_, SIGKILL);
    // A kill on purpose is not a hang, so hung stays false.
    return reap(false);
}

GameExit runGame(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) {
    GameChild child(arguments);
    return child.wait(limit);
}

} // namespace hr
