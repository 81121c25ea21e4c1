#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

#include <cstdint>
#include <string>

namespace hr {

/// A trigger volume on the road that fires the turbo of every ship flying through it.
class TurboPad : public Component {
public:
    // Placement helpers of the level tools; nothing reads them in a race.
    std::string padTemplate;
    std::uint32_t roadLayers = 0;
    float snapHeight = 0.1f;
    /// The pad's box, made a trigger when the pad comes to life.
    Ref<BoxCollider> col;

    void onCreated() override;
    void onTriggerEntered(Collider& other) override;
};

} // namespace hr
