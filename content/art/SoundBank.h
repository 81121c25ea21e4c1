#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace hr {

class AudioClipLibrary;

/// Every synthesised clip of the game, built once and shared. Synthesis takes about 100 ms, so a
/// run that plays sound starts it in the background while its window opens, and a silent run
/// (headless, or no sound device) never builds it.
class SoundBank {
public:
    /// The bank of this process: the background build's result (waiting for it if it is not done),
    /// else built here on first use.
    static const SoundBank& instance();
    /// Starts building the bank of this process on a worker thread; later calls do nothing.
    static void prepareInBackground();

    /// Builds every clip now; instance() does this once.
    SoundBank();

    const std::shared_ptr<const AudioClip>& engineHum() const { return engineHum_; }
    const std::shared_ptr<const AudioClip>& checkpoint() const { return checkpoint_; }
    const std::shared_ptr<const AudioClip>& coin() const { return coin_; }
    const std::shared_ptr<const AudioClip>& click() const { return click_; }
    const std::shared_ptr<const AudioClip>& mainMenuMusic() const { return mainMenuMusic_; }
    const std::shared_ptr<const AudioClip>& raceMusic() const { return raceMusic_; }
    const std::shared_ptr<const AudioClip>& levelCompleteMusic() const { return levelCompleteMusic_; }
    const std::shared_ptr<const AudioClip>& levelFailedMusic() const { return levelFailedMusic_; }

    /// The clip whose name matches (the catalogue's sound names, e.g. "GamePlayMusic"); null with
    /// a warning for a name the bank does not have.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    /// Registers every clip under its own name, which is the name the catalogue uses.
    void addTo(AudioClipLibrary& library) const;
    /// Every clip, in a fixed order.
    std::vector<std::shared_ptr<const AudioClip>> all() const;

private:
    std::shared_ptr<const AudioClip> engineHum_;
    std::shared_ptr<const AudioClip> checkpoint_;
    std::shared_ptr<const AudioClip> coin_;
    std::shared_ptr<const AudioClip> click_;
    std::shared_ptr<const AudioClip> mainMenuMusic_;
    std::shared_ptr<const AudioClip> raceMusic_;
    std::shared_ptr<const AudioClip> levelCompleteMusic_;
    std::shared_ptr<const AudioClip> levelFailedMusic_;
};

} // namespace hr
