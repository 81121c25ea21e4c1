#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace hr {

struct ProgramRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

/// Runs the game's program headless (no display whatever the environment) with its saved progress
/// and log in `dataDir`.
inline ProgramRun runHoverrace(const std::string& arguments, const std::filesystem::path& dataDir) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                                HOVERRACE_PROGRAM + " " + arguments + " --data-dir " + dataDir.string() + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), read);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return run;
}

} // namespace hr
