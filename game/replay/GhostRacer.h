#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/replay/GhostRun.h"

#include <string>

namespace hr {

class Node;

/// Shows the level's saved best run as a see-through ship that flies it again from GO, touching
/// nothing; a level without a ghost (or with a damaged one) races without.
class GhostRacer : public Component {
public:
    /// Templates of the ghost ships, this prefix and the ship number ("Ghosts/3").
    std::string ghostTemplatePrefix = "Ghosts/";
    /// Seconds the ghost stays at its finish before it vanishes.
    float lingerSeconds = 1;

    /// The ghost ship on the track; null when the level has no ghost.
    Node* Ghost() const { return ghost_.get(); }
    /// The run it flies; null when the level has none (or only a damaged one).
    const GhostRun* Run() const { return run_ ? &*run_ : nullptr; }

    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    void Place();

    std::optional<GhostRun> run_;
    Ref<Node> ghost_;
    float elapsed_ = 0;
};

} // namespace hr
