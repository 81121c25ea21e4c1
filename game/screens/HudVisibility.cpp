#include "game/screens/HudVisibility.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"

namespace hr {

// The control scene loads before the level's cut-scene starts, so its end is still to come; with
// no race (the control scene's own test oval) there is no fly-by to wait for.
void HudVisibility::onFirstFrame() {
    const GamePlayManager* race = GamePlayManager::Instance.get();
    if (Level* level = race ? race->Level() : nullptr) level->OnCutSceneCompleteEvent.add(*this, [this] { Reveal(); });
    else _revealed = true;
    Apply();
}

// A key while no finger is down means the keyboard (or a pad) drives; a new touch means a finger does.
void HudVisibility::onFrame() {
    const Input& input = engine().input();
    bool wanted = _touchButtonsWanted;
    if (input.anyPointerDown()) wanted = true;
    else if ((input.anyKeyDown() || input.pads().anyPressed()) && !input.anyPointerHeld()) wanted = false;
    if (wanted == _touchButtonsWanted) return;
    _touchButtonsWanted = wanted;
    Apply();
}

void HudVisibility::Reveal() {
    _revealed = true;
    Apply();
}

void HudVisibility::Apply() {
    if (hud) hud->setEnabled(_revealed);
    if (touchButtons) {
        touchButtons->setEnabled(_revealed);
        touchButtons->drawn = _touchButtonsWanted;
    }
}

} // namespace hr
