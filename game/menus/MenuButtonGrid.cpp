#include "game/menus/MenuButtonGrid.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hr {
namespace {

bool takesRoom(const Node& item) {
    if (!item.activeSelf()) return false;
    if (item.getComponent<Graphic>()) return true;
    for (std::size_t i = 0; i < item.childCount(); ++i) {
        if (item.child(i).activeSelf()) return true;
    }
    return false;
}

void place(RectTransform& box, Vec2 position, Vec2 size) {
    box.anchorMin = box.anchorMax = box.pivot = {0, 0.5f};
    box.anchoredPosition = position;
    box.sizeDelta = size;
}

} // namespace

void MenuButtonGrid::Arrange() {
    const int perRow = std::max(1, columns);
    int shown = 0;
    for (const Ref<Node>& item : items) shown += item && takesRoom(*item) ? 1 : 0;
    const float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    int index = 0;
    for (const Ref<Node>& item : items) {
        if (!item || !takesRoom(*item)) continue;
        RectTransform* box = item->getComponent<RectTransform>();
        if (!box) continue;
        const int row = index / perRow;
        const int column = index % perRow;
        const bool aloneInRow = column == 0 && index == shown - 1 && perRow > 1;
        place(*box,
              {firstCell.x + static_cast<float>(column) * (cellSize.x + spacing.x),
               firstCell.y - static_cast<float>(row) * (cellSize.y + spacing.y)},
              {aloneInRow ? rowWidth : cellSize.x, cellSize.y});
        ++index;
    }
}

} // namespace hr
