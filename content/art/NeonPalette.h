#pragma once
#include "engine/ui/Color.h"

namespace hr::neon {

// The game's look: saturated lights on a near-black night. Emissive edges and HUD accents take
// these; everything else stays dark so bloom has something to glow against.

inline constexpr Color kCyan{0.10f, 0.95f, 1.00f, 1};
inline constexpr Color kMagenta{1.00f, 0.15f, 0.85f, 1};
inline constexpr Color kViolet{0.55f, 0.25f, 1.00f, 1};
inline constexpr Color kLime{0.55f, 1.00f, 0.20f, 1};
inline constexpr Color kAmber{1.00f, 0.70f, 0.10f, 1};
inline constexpr Color kHotRed{1.00f, 0.20f, 0.25f, 1};
inline constexpr Color kIceBlue{0.45f, 0.70f, 1.00f, 1};
inline constexpr Color kWhiteHot{1.00f, 0.97f, 0.92f, 1};

/// The road and wall bodies: dark enough that the edge lights carry the shape.
inline constexpr Color kAsphalt{0.07f, 0.07f, 0.11f, 1};
inline constexpr Color kWallBody{0.12f, 0.10f, 0.20f, 1};

/// Panels behind HUD text: dark, slightly see-through.
inline constexpr Color kPanel{0.03f, 0.03f, 0.08f, 0.72f};
inline constexpr Color kPanelEdge{0.10f, 0.95f, 1.00f, 0.85f};
inline constexpr Color kTextPrimary{0.95f, 0.97f, 1.00f, 1};
inline constexpr Color kTextMuted{0.60f, 0.65f, 0.80f, 1};

/// Ship liveries, one per ship number (wrapping).
inline constexpr Color kShipColors[] = {kCyan, kMagenta, kAmber, kLime, kViolet, kHotRed, kIceBlue, kWhiteHot};

/// The livery of ship n (1-based; any value wraps into the list).
constexpr Color shipColor(int shipNumber) {
    constexpr int count = static_cast<int>(sizeof(kShipColors) / sizeof(kShipColors[0]));
    const int index = ((shipNumber - 1) % count + count) % count;
    return kShipColors[index];
}

/// The same hue at another brightness, alpha kept (brightness above 1 feeds bloom).
constexpr Color scaled(Color color, float brightness) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

/// The same colour with another alpha.
constexpr Color withAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

} // namespace hr::neon
