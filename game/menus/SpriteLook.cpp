/*
 * Copies a look's sprite and colour onto an image, replacing both together.
 */
#include "game/menus/SpriteLook.h"

#include "engine/ui/Image.h"

namespace hr {

void SpriteLook::ApplyTo(Image& image) const {
    image.sprite = sprite;
    image.color = color;
}

} // namespace hr
