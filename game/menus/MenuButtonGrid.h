#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace hr {

class Node;

/// Lays a menu's small buttons out in rows, closing up behind any that is hidden (an offer once
/// bought), so no row has a hole; a last button alone in its row takes the whole row.
class MenuButtonGrid : public Component {
public:
    /// In order; each sits in the same parent, anchored and pivoted at its middle left. An item
    /// without a graphic of its own (a box holding a button) counts while a child of it shows.
    std::vector<Ref<Node>> items;
    Vec2 firstCell;   // the first cell's anchored position
    Vec2 cellSize{310, 100};
    Vec2 spacing{20, 20};
    int columns = 2;

    void onActivated() override { Arrange(); }
    void onLateFrame() override { Arrange(); }

    void Arrange();
};

} // namespace hr
