#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"

#include <vector>

namespace hr {

class IShip;

/// Lights a ship's engine nozzles by how hard its engines work: dim at idle, the full glow colour at
/// full thrust, white-hot in a turbo.
class NozzleGlow : public Component {
public:
    /// The nozzles' discs, drawn unlit in their vertex colours.
    Ref<MeshRenderer> nozzles;

    /// Share of the glow the nozzles keep at idle.
    static constexpr float kIdle = 0.3f;
    /// How far a turbo's whole extra thrust mixes the glow towards white.
    static constexpr float kTurboWhite = 0.8f;

    void onCreated() override;
    void onFrame() override;

private:
    float engineLoad() const;

    /// The ship's flight components: the player's ship has a driven one and an autopilot.
    std::vector<IShip*> ships_;
};

} // namespace hr
