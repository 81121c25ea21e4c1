#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

#include <cstddef>
#include <vector>

namespace hr {

class Node;

/// Where the chase camera sits behind the ship: an offset in the rig and a downward pitch in degrees.
struct ChaseView {
    Vec3 offset;
    float pitch = 0;
};

/// The chase views the camera button steps through, on the camera rig. Both rig cameras move
/// together: the ship camera to the view, the environment camera nearer along the same line of
/// sight, so that at their resting fields of view both show the ship at the same size and place
/// (the ship one draws sits on the road the other draws).
class CameraViews : public Component {
public:
    Ref<Node> vehicleCamera;
    Ref<Node> environmentCamera;
    /// The resting fields of view of the two cameras, in degrees.
    float vehicleView = 60;
    float environmentView = 100;
    /// The first is where a race starts.
    std::vector<ChaseView> views;

    std::size_t current() const { return current_; }
    /// Moves to the next view, after the last back to the first.
    void Next();
    /// Puts both cameras at the view.
    void Show(std::size_t view);

private:
    std::size_t current_ = 0;
};

} // namespace hr
