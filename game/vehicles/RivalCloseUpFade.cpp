/*
 * Fades rival ships by their distance from this component's node. Rivals are gathered once, along
 * with the starting alpha of their renderers; from then on each late frame computes the alphas
 * from those stored values, so the fade does not build up from frame to frame.
 */
#include "game/vehicles/RivalCloseUpFade.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/vehicles/AiShip.h"

#include <algorithm>

namespace hr {

float RivalCloseUpFade::opacityAt(float distance) const {
    // With the default fields a rival 6 units away gives (6 - 3) / 6 = 0.5, so 0.3 + 0.7 * 0.5 =
    // 0.65. The floor on the divisor avoids a division by zero when both distances are equal.
    const float share = std::clamp((distance - faintestAt) / std::max(fadeFrom - faintestAt, 1e-3f), 0.0f, 1.0f);
    return faintest + (1 - faintest) * share;
}

bool RivalCloseUpFade::gatherRivals() {
    const GamePlayManager* race = GamePlayManager::Instance.get();
    // The level lists its rivals in its first frame: until then there is nothing to gather.
    if (!race || !race->Level() || race->Level()->AiShips().empty()) return false;
    for (const Ref<AiShip>& ship : race->Level()->AiShips()) {
        if (!ship) continue;
        Rival rival{&ship->node(), {}};
        for (MeshRenderer* renderer : ship->node().getComponentsInChildren<MeshRenderer>(true)) {
            rival.pieces.push_back({renderer, renderer->material.color.a});
        }
        rivals_.push_back(std::move(rival));
    }
    return true;
}

void RivalCloseUpFade::onLateFrame() {
    if (!engine().framesSeen()) return; // nothing is drawn headless
    if (!gathered_) gathered_ = gatherRivals();
    const Vec3 lens = node().position();
    for (const Rival& rival : rivals_) {
        if (!rival.ship) continue;
        const float opacity = opacityAt(length(rival.ship->position() - lens));
        for (const Piece& piece : rival.pieces) {
            if (piece.renderer) piece.renderer->material.color.a = piece.opacity * opacity;
        }
    }
}

} // namespace hr
