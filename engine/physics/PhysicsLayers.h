#pragma once
#include <cstdint>

namespace hr::PhysicsLayers {

/// Layers the engine names by default; content may name the others.
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Road = 8;
inline constexpr int Wall = 9;
inline constexpr int Ship = 10;
inline constexpr int Trigger = 11;
inline constexpr int Count = 32;

/// The mask bit of one layer.
constexpr std::uint32_t maskOf(int layer) { return std::uint32_t{1} << layer; }

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
/// What a ray without an explicit mask hits: everything but "Ignore Raycast".
inline constexpr std::uint32_t DefaultRaycastLayers = ~maskOf(IgnoreRaycast);

} // namespace hr::PhysicsLayers
