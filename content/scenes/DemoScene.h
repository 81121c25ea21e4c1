#pragma once
#include "engine/core/Component.h"

#include <string>

namespace hr {

class SceneManager;

/// Circles a marker around a ring and counts its laps; the stand-in race until the real scenes exist.
class DemoOrbit : public Component {
public:
    float radius = 100;
    float speed = 60; // metres per second along the ring

    void onPhysicsStep() override;
    int laps() const { return laps_; }
    float distance() const { return distance_; }

private:
    float distance_ = 0;
    int laps_ = 0;
};

/// Adds the headless demo scene "Demo" to the build list.
void addDemoScene(SceneManager& scenes);

} // namespace hr
