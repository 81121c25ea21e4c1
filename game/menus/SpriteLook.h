#pragma once
#include "engine/ui/Color.h"

#include <string>

namespace hr {

class Image;

/// A sprite as the screens swap it: the shape the image draws and its colour, since our sprites
/// are drawn shapes rather than painted pictures.
struct SpriteLook {
    std::string sprite;
    Color color = Color::white();

    void ApplyTo(Image& image) const;
};

} // namespace hr
