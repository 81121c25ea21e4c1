#pragma once
#include <array>

namespace hr {

/// How much of the look a frame pays for. The canvases are always drawn at the window's full size;
/// only the 3D scene shrinks.
struct RenderQuality {
    /// Share of the window's width and height the scene is drawn at, then stretched to fill it.
    float sceneScale = 1;
    /// Samples per pixel of the scene where the GL context offers them; 1 for none.
    int multisamples = 1;
    /// Smooths the scene's edges in the final pass when it is not multisampled.
    bool edgeSmoothing = false;
    /// Blurred copies of the bright parts: 0 no bloom, 1 a tight glow, 2 a tight and a wide one.
    int bloomLevels = 2;
    /// Adds the glow to the scene at the scene's size instead of over the whole window.
    bool glowAtSceneSize = false;
    /// A step of noise over the window's picture, against the bands of a dark sky in eight bits.
    bool dither = true;
    /// Glossy surfaces shine (highlight and sheen); off, they are lit as matt ones.
    bool gloss = true;
};

/// The levels the renderer steps through, best first; the last one holds 60 frames a second on
/// two cores of a software renderer at 1280x720. Below the full look each level takes the cheapest
/// saving left: edges smoothed in the last pass instead of multisampled, a smaller scene, one glow,
/// then every full-window pass but the copy of the scene left out and no shine.
inline constexpr std::array<RenderQuality, 5> kRenderQualities{{
    {1.00f, 4, false, 2, false, true},
    {1.00f, 1, true, 2, false, true},
    {0.80f, 1, true, 1, false, true},
    {0.65f, 1, false, 1, false, true},
    {0.50f, 1, false, 1, true, false, false},
}};

inline constexpr int kBestQuality = 0;
/// A quality setting that lets the measured frame time choose the level.
inline constexpr int kAutomaticQuality = -1;
inline constexpr int kLowestQuality = static_cast<int>(kRenderQualities.size()) - 1;

} // namespace hr
