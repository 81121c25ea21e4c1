#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;
class Text;

/// Shows the amounts just credited; OK closes it and, after a doubled reward, starts the next race.
class RewardPanel : public Component {
public:
    /// Unset: the text on the child "coin-award-value-Text" (the gold credited).
    Ref<Text> coinAwardedText;
    /// Unset: the text on the child "total-gold-value-Text" (the cash credited).
    Ref<Text> goldAwardedText;
    /// Unset: the button on "OK-Button" under the child "Options".
    Ref<Button> okButton;

    /// Shows the amounts; with `startGamePlay` the OK button also starts the next race.
    void InitValues(int goldToAward, int cashToAward, bool startGamePlay);
    void StartGamePlay();

    void onCreated() override;
    void onFirstFrame() override;

private:
    void FindDefaults();
};

} // namespace hr
