#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Rides on the test-driven ship and measures it: laps of the route, speed, hover height, wall touches.
class TestDriveProbe : public Component {
public:
    float hoverHeight = 4;

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onContactStayed(const Contact& contact) override;

    double routeLaps() const;
    double meanSpeedKmh() const { return steps_ > 0 ? speedSum_ / steps_ * 3.6 : 0; }
    float maxHoverError() const { return maxHoverError_; }
    int wallContacts() const { return wallContacts_; }

private:
    void measureHover();

    double speedSum_ = 0;
    long steps_ = 0;
    float maxHoverError_ = 0;
    int wallContacts_ = 0;
    bool touchingWall_ = false;
    bool touchedWallThisStep_ = false;
};

} // namespace hr
