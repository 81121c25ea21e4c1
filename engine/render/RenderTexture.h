#pragma once
#include <string>

namespace hr {

/// An off-screen image a camera draws into; UI images show it by using its name as their sprite.
struct RenderTexture {
    int width = 256;
    int height = 256;
    std::string name;
};

} // namespace hr
