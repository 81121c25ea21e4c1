/*
 * Builds the game's synthesised clips once per process and hands them out as a list or by name.
 * Both static entry points share one once-flag, so whichever is called first decides whether the
 * build runs on a worker thread or is left to the first caller that needs the bank. After that
 * every caller reads the same constant bank through the shared future.
 */
#include "content/art/SoundBank.h"

#include "content/art/MusicLoops.h"
#include "content/art/SoundEffects.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

#include <future>
#include <mutex>

namespace hr {

namespace {

// The one build of the bank, wherever it runs; the future keeps the bank for the whole run.
struct BankBuild {
    std::once_flag started;
    std::shared_future<std::shared_ptr<const SoundBank>> bank;
};

// Being local to the function, the static is constructed on the first call, and the language makes
// that safe when two threads arrive together.
BankBuild& processBank() {
    static BankBuild build;
    return build;
}

std::shared_ptr<const SoundBank> buildBank() { return std::make_shared<const SoundBank>(); }

} // namespace

void SoundBank::prepareInBackground() {
    BankBuild& build = processBank();
    std::call_once(build.started, [&build] {
        // Where no thread can start (a browser page) the bank is made on first use instead.
        constexpr std::launch policy = threadsCanStart() ? std::launch::async : std::launch::deferred;
        // The future has to be kept: a discarded one from an async launch would block here until
        // the build ended.
        build.bank = std::async(policy, buildBank).share();
    });
}

const SoundBank& SoundBank::instance() {
    BankBuild& build = processBank();
    // Skipped if the background build was started. Otherwise the deferred task runs inside get()
    // below, on the calling thread.
    std::call_once(build.started, [&build] { build.bank = std::async(std::launch::deferred, buildBank).share(); });
    return *build.bank.get();
}

SoundBank::SoundBank()
    : engineHum_(synthesiseEngineHum()),
      checkpoint_(synthesiseCheckpoint()),
      coin_(synthesiseCoin()),
      click_(synthesiseClick()),
      mainMenuMusic_(synthesiseMainMenuMusic()),
      raceMusic_(synthesiseRaceMusic()),
      levelCompleteMusic_(synthesiseLevelCompleteMusic()),
      levelFailedMusic_(synthesiseLevelFailedMusic()) {}

std::vector<std::shared_ptr<const AudioClip>> SoundBank::all() const {
    return {engineHum_, checkpoint_, coin_, click_, mainMenuMusic_, raceMusic_, levelCompleteMusic_, levelFailedMusic_};
}

void SoundBank::addTo(AudioClipLibrary& library) const {
    for (const auto& clip : all()) library.add(clip->name(), clip);
}

std::shared_ptr<const AudioClip> SoundBank::find(std::string_view name) const {
    for (const auto& clip : all()) {
        if (clip->name() == name) return clip;
    }
    Log::warn("No sound named \"{}\"; it stays silent", name);
    return nullptr;
}

} // namespace hr
