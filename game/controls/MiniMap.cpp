/*
 * Draws the route and the ships on the race map. Each frame first tries to build the map, until
 * the circuit, the player and the track line are all there; from then on it only moves markers.
 * Building fits the route into a square and keeps that square's centre and side, which later place
 * every ship by the same mapping as the line.
 */
#include "game/controls/MiniMap.h"

#include "engine/core/Node.h"
#include "engine/route/WaypointCircuit.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/ControllerManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"

#include <algorithm>

namespace hr {
namespace {

constexpr float kRim = 5; // canvas units, each side of a marker

// Height is dropped and world z becomes map y.
Vec2 flat(Vec3 position) { return {position.x, position.z}; }

} // namespace

void MiniMap::onFrame() {
    if (!_built && !Build()) return;
    for (const Marker& marker : _markers) {
        if (!marker.ship || !marker.marker) continue;
        marker.marker->anchorMin = marker.marker->anchorMax = OnMap(marker.ship->position());
    }
}

// Both axes are divided by the same span, so the shape is not stretched. With centre (100, 50) and
// span 400, a ship at x 200, z 50 lands at (0.75, 0.5).
Vec2 MiniMap::OnMap(Vec3 position) const {
    const Vec2 offset = (flat(position) - _centre) / _span;
    return {0.5f + offset.x, 0.5f + offset.y};
}

// While a race manager exists its level alone decides, even when that gives null; the test level
// counts only without one.
const WaypointCircuit* MiniMap::Circuit() const {
    if (const GamePlayManager* race = GamePlayManager::Instance.get()) {
        const Level* level = race->Level();
        return level ? level->WaypointCircuit() : nullptr;
    }
    const ControllerManager* controls = ControllerManager::Instance.get();
    return controls && controls->testLevel ? controls->testLevel->WaypointCircuit() : nullptr;
}

bool MiniMap::Build() {
    const WaypointCircuit* circuit = Circuit();
    Player* player = Player::Instance.get();
    // Checked before anything is created, so a failed try leaves no stray markers for the next
    // frame's try.
    if (!track || !circuit || !circuit->valid() || !player) return false;
    FitRoute(*circuit);
    AddMarker(player->node(), "PlayerMarker", playerMarkerSize, playerColor, playerOutline); // first: the rivals draw over it
    if (const GamePlayManager* race = GamePlayManager::Instance.get(); race && race->Level()) {
        std::size_t index = 0;
        for (const Ref<AiShip>& ship : race->Level()->AiShips()) {
            if (!ship) continue;
            // The index skips empty entries; with three colours the fourth ship present takes the
            // first again.
            const Color color = opponentColors.empty() ? Color::white() : opponentColors[index++ % opponentColors.size()];
            AddMarker(ship->node(), "Marker", markerSize, color, opponentOutline);
        }
    }
    _built = true;
    return true;
}

// The route's bounding square, centred, so the map keeps the track's shape.
void MiniMap::FitRoute(const WaypointCircuit& circuit) {
    const int samples = std::max(routeSamples, 3);
    std::vector<Vec2> points(static_cast<std::size_t>(samples));
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (int i = 0; i < samples; ++i) {
        // The last sample stops one step short of the full length, at 127/128 for 128 samples,
        // because the closed line joins it to the first.
        const Vec2 at = flat(circuit.getRoutePosition(circuit.length() * static_cast<float>(i) / static_cast<float>(samples)));
        points[static_cast<std::size_t>(i)] = at;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    _centre = (low + high) * 0.5f;
    // The longer side, at least 1 so that OnMap never divides by zero.
    _span = std::max({high.x - low.x, high.y - low.y, 1.0f});
    for (Vec2& point : points) point = OnMap({point.x, 0, point.y});
    track->points = std::move(points);
    track->closed = true;
}

// A rim and a fill inside it.
void MiniMap::AddMarker(Node& ship, const char* name, float size, Color color, Color outline) {
    Node& node = track->node().addChild(name);
    auto& rect = node.addComponent<RectTransform>();
    rect.sizeDelta = {size, size};
    auto& ring = node.addComponent<Image>();
    ring.sprite = "Circle";
    ring.color = outline;
    ring.raycastTarget = false;
    Node& inner = node.addChild("Fill");
    auto& innerRect = inner.addComponent<RectTransform>();
    innerRect.fillParent();
    // Negative size insets the fill: a 26-unit marker gets a 16-unit fill.
    innerRect.sizeDelta = {-2 * kRim, -2 * kRim};
    auto& fill = inner.addComponent<Image>();
    fill.sprite = "Circle";
    fill.color = color;
    fill.raycastTarget = false;
    _markers.push_back({&ship, &rect});
}

} // namespace hr
