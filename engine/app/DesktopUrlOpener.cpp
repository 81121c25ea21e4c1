#include "engine/app/DesktopUrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// In the browser the address opens in a new tab, which gets no hold on the game's page.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;
#endif

namespace hr {

bool openWithDesktop(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warn("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    openInNewTab(url.c_str());
    return true;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::warn("Could not open {}: {} could not start ({})", url, program, std::strerror(failed));
        return false;
    }
    // The opener hands over to the browser and ends; reaping it keeps no zombie behind.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
#endif
}

} // namespace hr
