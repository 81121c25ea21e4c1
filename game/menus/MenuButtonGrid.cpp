/*
 * Counts the items that take up room, then gives each one that has a box the next cell in row
 * order. Arrange runs on activation and again in late frames, so it follows items shown or hidden
 * elsewhere without being told.
 */
#include "game/menus/MenuButtonGrid.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hr {
namespace {

// An active box whose children are all hidden takes no cell, although its own node is still
// active.
bool takesRoom(const Node& item) {
    if (!item.activeSelf()) return false;
    if (item.getComponent<Graphic>()) return true;
    for (std::size_t i = 0; i < item.childCount(); ++i) {
        if (item.child(i).activeSelf()) return true;
    }
    return false;
}

void place(RectTransform& box, Vec2 anchor, Vec2 position, Vec2 size) {
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.anchoredPosition = position;
    box.sizeDelta = size;
}

} // namespace

void MenuButtonGrid::Arrange() {
    // At least one column, since a setting of 0 would divide by zero below.
    const int perRow = std::max(1, columns);
    int shown = 0;
    for (const Ref<Node>& item : items) shown += item && takesRoom(*item) ? 1 : 0;
    if (whenEmpty && whenEmpty->activeSelf() != (shown == 0)) whenEmpty->setActive(shown == 0);
    const Vec2 step{cellSize.x + spacing.x, cellSize.y + spacing.y};
    // No gap follows the last column: two 310-wide cells with 20 between them give 2 * 330 - 20 =
    // 640.
    const float rowWidth = static_cast<float>(perRow) * step.x - spacing.x;
    int index = 0;
    for (const Ref<Node>& item : items) {
        if (!item || !takesRoom(*item)) continue;
        RectTransform* box = item->getComponent<RectTransform>();
        if (!box) continue;
        const int row = index / perRow;
        const int column = index % perRow;
        const float y = firstCell.y - static_cast<float>(row) * step.y;
        if (centreRows) {
            const int inRow = std::min(perRow, shown - row * perRow);
            // With a step of 330, two items sit at -165 and +165 from firstCell.x, and a single
            // one sits exactly on it.
            const float x = firstCell.x + (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * step.x;
            place(*box, {0.5f, 0.5f}, {x, y}, cellSize);
        } else {
            // Three items in two columns: index 2 falls in column 0 and is the last, so it gets
            // the full row width.
            const bool aloneInRow = column == 0 && index == shown - 1 && perRow > 1;
            place(*box, {0, 0.5f}, {firstCell.x + static_cast<float>(column) * step.x, y},
                  {aloneInRow ? rowWidth : cellSize.x, cellSize.y});
        }
        ++index;
    }
}

} // namespace hr
