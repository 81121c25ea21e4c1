#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Text;

/// The race clock: adds up game time and shows it as minutes, seconds and hundredths, or counts
/// down from a set number of minutes.
class Timer : public Component {
public:
    float _timeElapsed = 0;
    /// Remaining time of the count-down; set before the first frame.
    float _timeLeft = 0;
    Ref<Text> timerText;
    bool countDown = false;
    float totaltimeInMinutes = 2;
    /// The last elapsed-time text shown while counting up.
    std::string TimeElapsed;

    float TimeElapsedInSeconds() const { return _timeElapsed; }
    /// Counts time that passed without frames (a skipped part of the fly-by) and shows it at once.
    void Add(float seconds);

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    static bool Running();
    void Show();
};

} // namespace hr
