#pragma once

namespace hr::ContentLayers {

/// Layers the game's content names beside the engine's own.
inline constexpr int Magnet = 12;
inline constexpr int Coin = 13;

} // namespace hr::ContentLayers
