#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Color.h"

#include <vector>

namespace hr {

class LineStrip;
class Node;
class RectTransform;
class WaypointCircuit;

/// The race map: the whole route as a line, fitted into the map's box once (+z up), and a marker
/// per ship moved every frame. The player's marker is the larger, rimmed in its own colour; the
/// rivals' are drawn over it, each with a dark rim, so one right beside the player still shows.
class MiniMap : public Component {
public:
    /// The line the route is drawn with; the markers are made in its box.
    Ref<LineStrip> track;
    /// Route points on the line.
    int routeSamples = 128;
    /// Canvas units.
    float markerSize = 26;
    float playerMarkerSize = 38;
    /// The opponents' marker colours, in grid order (wrapping).
    std::vector<Color> opponentColors;
    Color playerColor = Color::white();
    Color playerOutline = Color::white();
    Color opponentOutline = Color::black();

    /// Where a world position lies on the map, as a fraction of the track line's box.
    Vec2 OnMap(Vec3 position) const;
    bool Built() const { return _built; }

    void onFrame() override;

private:
    struct Marker {
        Ref<Node> ship;
        Ref<RectTransform> marker;
    };

    /// False until the route and the player's ship exist.
    bool Build();
    const WaypointCircuit* Circuit() const;
    void FitRoute(const WaypointCircuit& circuit);
    void AddMarker(Node& ship, const char* name, float size, Color color, Color outline);

    bool _built = false;
    Vec2 _centre;
    float _span = 1;
    std::vector<Marker> _markers;
};

} // namespace hr
