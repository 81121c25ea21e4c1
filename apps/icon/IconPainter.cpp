/*
 * Rasterises the icon by supersampling: paint takes 16 points in each pixel, drops those outside
 * the rounded tile and averages the colours of the rest. sampleColor builds one point's colour in
 * layers (background gradient, track, ship, tile rim), each painting over or adding light to the
 * same Color, so the order of the calls decides what covers what. Shapes are signed distances,
 * negative inside, and glows are functions of that distance. Channels may pass 1 while layers add
 * up; paint clamps them.
 */
#include "IconPainter.h"

#include "content/art/NeonPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace hr {
namespace {

// Everything is drawn in unit coordinates (x right, y down) as signed distances, so one
// drawing serves every icon size.
struct Point {
    float x, y;
};

constexpr int kSamplesPerAxis = 4; // 16 samples a pixel smooth every edge

constexpr Color kNavy{0.02f, 0.03f, 0.10f, 1};  // #05081a
constexpr Color kViolet{0.10f, 0.04f, 0.20f, 1}; // #1a0b33

constexpr Point kTrackCentre{0.5f, 0.6f};
constexpr Point kTrackRadii{0.36f, 0.21f};
constexpr float kRoadHalfWidth = 0.055f;

// The third corner pulls the tail in to y 0.6, so the hull is concave and needs an inside test
// that does not assume a convex shape.
constexpr std::array<Point, 4> kHull{{{0.5f, 0.16f}, {0.77f, 0.71f}, {0.5f, 0.6f}, {0.23f, 0.71f}}};
constexpr std::array<Point, 3> kCanopy{{{0.5f, 0.3f}, {0.555f, 0.5f}, {0.445f, 0.5f}}};
constexpr std::array<Point, 2> kNozzles{{{0.41f, 0.655f}, {0.59f, 0.655f}}};

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Leaves alpha alone and does not clamp, so overlapping glows add up past 1 until paint limits
// them.
void addLight(Color& to, Color light, float amount) {
    to.r += light.r * amount;
    to.g += light.g * amount;
    to.b += light.b * amount;
}

// A bright core of `width` fading into a soft halo of `reach` around a distance of zero.
float glow(float distance, float width, float reach) {
    // The core falls linearly to 0 at `width`, while the halo is a Gaussian; on the line itself
    // the result is 1 + 0.45 = 1.45.
    const float core = std::clamp(1.0f - std::abs(distance) / width, 0.0f, 1.0f);
    const float halo = std::exp(-(distance * distance) / (reach * reach));
    return core + 0.45f * halo;
}

// Rounded-box distance: the box is shrunk by the radius and the radius taken off again at the end.
// At (0.5, 0.04), qx is -0.27 and qy is 0.19, so the result is 0.19 - 0.19 = 0: the tile's top
// edge.
float tileDistance(Point p) {
    constexpr float half = 0.46f, radius = 0.19f;
    const float qx = std::abs(p.x - 0.5f) - half + radius;
    const float qy = std::abs(p.y - 0.5f) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// First-order distance to the track's centre line: the ellipse's implicit value over its gradient.
float trackDistance(Point p) {
    const float dx = (p.x - kTrackCentre.x) / kTrackRadii.x;
    const float dy = (p.y - kTrackCentre.y) / kTrackRadii.y;
    // The floor keeps the quotients below from becoming 0/0 at the loop's centre.
    const float length = std::max(std::hypot(dx, dy), 1e-4f);
    const float gradient = std::hypot(dx / (kTrackRadii.x * length), dy / (kTrackRadii.y * length));
    // Negative inside the loop, positive outside. At (0.915, 0.6), length is 1.153 and the
    // gradient 1/0.36, which gives 0.055, the road's outer edge.
    return (length - 1.0f) / gradient;
}

float segmentDistance(Point p, Point a, Point b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    // Clamping t makes points beyond an end measure to that end. The two ends must differ, or this
    // divides by zero.
    const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - abx * t, p.y - a.y - aby * t);
}

// Negative inside the polygon (even-odd rule), positive outside.
float polygonDistance(Point p, std::span<const Point> corners) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is covered too.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point a = corners[i], b = corners[j];
        nearest = std::min(nearest, segmentDistance(p, a, b));
        // Flips for each edge crossed by a ray going right from p. The unequal test comes first,
        // so a horizontal edge never reaches the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

Color roadColor(Point p) {
    // A chequered start band where the loop passes in front of the ship.
    if (std::abs(p.x - 0.5f) < 0.035f && p.y > kTrackCentre.y) {
        // Odd and even cells alternate: at (0.5, 0.8) the cells are 28 and 45, the sum 73 is odd,
        // and the square is white.
        const int cell = static_cast<int>(std::floor(p.x / 0.0175f)) + static_cast<int>(std::floor(p.y / 0.0175f));
        return cell % 2 ? neon::scaled(neon::kWhiteHot, 0.8f) : Color{0.02f, 0.02f, 0.03f, 1};
    }
    return neon::kAsphalt;
}

void drawTrack(Point p, Color& color) {
    const float distance = trackDistance(p);
    if (std::abs(distance) < kRoadHalfWidth) color = roadColor(p);
    // One glowing rail at each road edge, added after the asphalt so that the light falls on both
    // sides of the edge.
    const float edges = glow(distance - kRoadHalfWidth, 0.007f, 0.03f) + glow(distance + kRoadHalfWidth, 0.007f, 0.03f);
    addLight(color, neon::kCyan, edges);
}

void drawShip(Point p, Color& color) {
    const float hull = polygonDistance(p, kHull);
    // The comparison acts as 0 or 1, keeping this halo outside the hull.
    addLight(color, neon::kMagenta, 0.5f * std::exp(-(hull * hull) / 0.0016f) * (hull > 0));
    if (hull < 0) {
        // Lit from the nose: bright near the tip, deep towards the tail.
        color = mix(neon::kMagenta, neon::scaled(neon::kViolet, 0.45f), std::clamp((p.y - 0.16f) / 0.55f, 0.0f, 1.0f));
        addLight(color, neon::kWhiteHot, glow(hull, 0.008f, 0.001f) * 0.8f);
    }
    // No clamp is needed, as the canopy spans y 0.3 to 0.5 and t stays within 0 to 1.
    if (polygonDistance(p, kCanopy) < 0) color = mix(neon::kWhiteHot, neon::kCyan, (p.y - 0.3f) / 0.2f);
    for (const Point nozzle : kNozzles) {
        const float distance = std::hypot(p.x - nozzle.x, p.y - nozzle.y) - 0.028f;
        if (distance < 0) color = neon::kWhiteHot;
        addLight(color, neon::kLime, std::exp(-(distance * distance) / 0.0012f) * (distance > 0));
        // The exhaust trail streams back towards the viewer.
        if (p.y > nozzle.y) {
            // The trail's half-width starts at 0.02 and widens with depth: 0.1 below the nozzle it
            // is 0.035, and the light on its axis is 1 - 0.1/0.22, about 0.55. It ends 0.22 below.
            const float trail = std::abs(p.x - nozzle.x) / (0.02f + (p.y - nozzle.y) * 0.15f);
            addLight(color, neon::kLime, std::max(0.0f, 1.0f - trail) * std::max(0.0f, 1.0f - (p.y - nozzle.y) / 0.22f));
        }
    }
}

Color sampleColor(Point p) {
    Color color = mix(kNavy, kViolet, std::clamp(0.75f * p.y + 0.25f * p.x, 0.0f, 1.0f));
    drawTrack(p, color);
    drawShip(p, color);
    // The offset moves the rim light 0.012 inside the tile's edge, where samples are still drawn.
    addLight(color, neon::kCyan, glow(tileDistance(p) + 0.012f, 0.006f, 0.004f) * 0.7f);
    return color;
}

std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::vector<std::uint8_t> IconPainter::paint(int size) {
    // Widening to size_t before multiplying keeps the product out of int. The zero fill is what
    // leaves uncovered pixels transparent; size must not be negative.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    const float step = 1.0f / (static_cast<float>(size) * kSamplesPerAxis);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum = Color::clear();
            int covered = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const Point p{(x * kSamplesPerAxis + sx + 0.5f) * step, (y * kSamplesPerAxis + sy + 0.5f) * step};
                    if (tileDistance(p) > 0) continue;
                    const Color color = sampleColor(p);
                    // Each sample is clamped before averaging, or one overbright sample would
                    // outweigh its neighbours and roughen the smoothed edges.
                    sum = {sum.r + std::clamp(color.r, 0.0f, 1.0f), sum.g + std::clamp(color.g, 0.0f, 1.0f),
                           sum.b + std::clamp(color.b, 0.0f, 1.0f), 0};
                    ++covered;
                }
            }
            if (covered == 0) continue;
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            // Dividing by the covered samples, not by 16, keeps edge colours undarkened; coverage
            // goes into alpha alone. With 4 samples covered, alpha is 0.25, stored as 64.
            pixel[0] = channel(sum.r / covered);
            pixel[1] = channel(sum.g / covered);
            pixel[2] = channel(sum.b / covered);
            pixel[3] = channel(static_cast<float>(covered) / (kSamplesPerAxis * kSamplesPerAxis));
        }
    }
    return pixels;
}

} // namespace hr
