#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace hr {

class Node;

/// Lays a menu's buttons or cards out in rows, closing up behind any that is hidden (an offer once
/// bought), so no row has a hole.
class MenuButtonGrid : public Component {
public:
    /// In order; each sits in the same parent. An item without a graphic of its own (a box holding
    /// a button) counts while a child of it shows.
    std::vector<Ref<Node>> items;
    Vec2 firstCell;   // the first cell's anchored position (of its middle when rows are centred)
    Vec2 cellSize{310, 100};
    Vec2 spacing{20, 20};
    int columns = 2;
    /// Each row centred on firstCell.x, items anchored at their middle; otherwise rows start at
    /// firstCell.x, items anchored at their middle left, and a last item alone takes a whole row.
    bool centreRows = false;
    /// Shown while no item is.
    Ref<Node> whenEmpty;

    void onActivated() override { Arrange(); }
    void onLateFrame() override { Arrange(); }

    void Arrange();
};

} // namespace hr
