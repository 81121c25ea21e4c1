#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hr {
namespace {

struct Installed {
    const Engine* engine;
    std::unique_ptr<AudioBackend> backend;
};

// Until the engine owns its backend, installed backends are kept here by engine; few engines
// live at once (one in the game, one per test), so a list beats a map.
std::vector<Installed>& installedBackends() {
    static std::vector<Installed> installed;
    return installed;
}

std::vector<Installed>::iterator findInstalled(const Engine& engine) {
    auto& installed = installedBackends();
    return std::find_if(installed.begin(), installed.end(), [&](const Installed& entry) { return entry.engine == &engine; });
}

} // namespace

AudioBackend& audioBackend(Engine& engine) {
    static SilentAudioBackend silent;
    const auto found = findInstalled(engine);
    return found != installedBackends().end() ? *found->backend : silent;
}

void installAudioBackend(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    uninstallAudioBackend(engine);
    if (backend) installedBackends().push_back({&engine, std::move(backend)});
}

void uninstallAudioBackend(Engine& engine) {
    const auto found = findInstalled(engine);
    if (found != installedBackends().end()) installedBackends().erase(found);
}

} // namespace hr
