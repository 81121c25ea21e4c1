#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hr {

class AiShip;
class Player;
class RaceShip;

/// The race screen's nitrous gauge: how much of the player's running turbo is left, as a bar and a percentage.
class Nitrous : public Component {
public:
    Ref<Player> _player;
    /// The player's ship's flight component and autopilot, looked up once the player exists.
    Ref<RaceShip> _raceShip;
    Ref<AiShip> _aiShip;
    /// Seconds of turbo left as the gauge counts them.
    float _turboTimeLeft = 0;
    Ref<Text> remainingNitrousPercentageText;
    Ref<Image> fillBarImage;

    void onFrame() override;

private:
    void findPlayerShip();
    void showChildren(bool show);
    void countDown(float turboTime);
    void writePercentage(float fraction);
};

} // namespace hr
