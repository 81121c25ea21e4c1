#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/replay/GhostRun.h"

#include <filesystem>

namespace hr {

class Engine;
class GhostRacer;

/// Records the player's run, ten poses a second from GO, and when the player has finished every
/// lap faster than the level's saved ghost (or the level has none) saves it as the new ghost.
class GhostRecorder : public Component {
public:
    /// Where the ghost of a level lives: "ghosts/R<region>L<level>.ghost" beside the saved
    /// progress; empty when the progress is kept in memory only (no ghosts are kept then).
    static std::filesystem::path GhostFile(Engine& engine, int region, int level);

    /// The ghost this race flies against, whose time a new run must beat; the level has no saved
    /// ghost (or only a damaged one) when it flies none.
    Ref<GhostRacer> raced;

    void onCreated() override;
    void onPhysicsStep() override;

private:
    void Sample();
    void Finish();
    bool FinishedEveryLap() const;

    GhostRun run_;
    bool recording_ = false;
    bool done_ = false;
    float elapsed_ = 0;
    float nextSample_ = 0;
};

} // namespace hr
