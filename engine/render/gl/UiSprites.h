#pragma once
#include <string_view>

namespace hr::sprites {

// Sprite names an Image may use that the renderer draws as shapes, crisp at any size. Any other
// name is looked up among the render textures (a camera's target shows under its name); an
// empty name is a plain box.

/// A box with corners rounded by 16 canvas units (less on small boxes).
inline constexpr std::string_view kRounded = "Rounded";
/// A box with fully round ends.
inline constexpr std::string_view kPill = "Pill";
/// The ellipse inside the box.
inline constexpr std::string_view kCircle = "Circle";
/// The outline of that ellipse, an eighth of the shorter side thick.
inline constexpr std::string_view kRing = "Ring";
/// The outline of a Rounded box, an eighth of its corner radius thick (2 canvas units on a large box).
inline constexpr std::string_view kFrame = "Frame";
/// A soft round glow, brightest at the centre.
inline constexpr std::string_view kGlow = "Glow";

} // namespace hr::sprites
