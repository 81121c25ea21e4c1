#pragma once
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hr {

/// How one run of the game's program ended.
struct GameExit {
    bool exited = false; // ended by itself, with `status`
    int status = -1;
    int signal = 0;      // the signal that ended it otherwise
    bool hung = false;   // still running at the deadline, then killed
    std::string output;  // standard output and standard error together

    bool crashed() const { return !exited && !hung; }
};

/// The game's program run headless as a child process, for tests that need the whole program:
/// its exit, its output, or a kill at a chosen moment.
class GameChild {
public:
    /// Starts the program with these arguments (no display, so it runs headless).
    explicit GameChild(const std::vector<std::string>& arguments);
    /// Kills a child that is still running.
    ~GameChild();
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// Reads the output until `text` has appeared `times` times in it; false when the child ended
    /// or `limit` passed first.
    bool waitForOutput(const std::string& text, int times, std::chrono::milliseconds limit);
    /// Reads the output until the child ends or `limit` passes; a child still running then is
    /// killed and counts as hung.
    GameExit wait(std::chrono::milliseconds limit);
    /// Sends SIGKILL after `delay` (or at once when it already ended) and reaps the child.
    GameExit killAfter(std::chrono::milliseconds delay);

private:
    bool readFor(std::chrono::milliseconds limit);
    GameExit reap(bool hung);

    pid_t pid_ = -1;
    int output_ = -1;
    std::string collected_;
};

/// Runs the program to its end (at most `limit`) and says how it ended.
GameExit runGame(const std::vector<std::string>& arguments,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(120'000));

} // namespace hr
