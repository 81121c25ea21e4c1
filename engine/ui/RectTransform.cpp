/*
 * Stretches a box over its parent and asks the layout code for its screen rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Layout.h"

namespace hr {

void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
}

Rect RectTransform::screenRect() const { return screenLayout(node()).rect; }

} // namespace hr
