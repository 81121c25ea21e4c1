#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class MeshRenderer;
class Node;

/// On the chase camera: a rival that comes up between the camera and the player's ship is faded
/// as it nears the lens, so it does not fill the bottom of the screen as a wall of hull.
class RivalCloseUpFade : public Component {
public:
    /// Metres from the camera within which a rival fades ...
    float fadeFrom = 9;
    /// ... down to this share of its opacity at this distance and closer.
    float faintestAt = 3;
    float faintest = 0.3f;

    /// The share of a rival's opacity kept at that distance from the camera.
    float opacityAt(float distance) const;

    void onLateFrame() override;

private:
    struct Piece {
        Ref<MeshRenderer> renderer;
        float opacity; // as the template made it
    };
    struct Rival {
        Ref<Node> ship;
        std::vector<Piece> pieces;
    };

    bool gatherRivals();

    bool gathered_ = false;
    std::vector<Rival> rivals_;
};

} // namespace hr
