/*
 * Walks once around a circle, putting shapes into one mesh and the panels and small boxes that
 * shine into another. City, spire and ridge builders share one pattern: draw random sizes, place
 * the shape outwards at the current angle, decorate the side turned to the middle, then advance
 * the angle by an arc length divided by the distance. One random sequence feeds the chosen builder
 * and then the ground lights, so adding, removing or moving a draw changes what is drawn after it.
 */
#include "content/art/Skyline.h"

#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace hr {
namespace {

constexpr int kGroundLights = 160;

// Alpha is set to 1, so dimming darkens a colour without making it transparent.
Color dimmed(Color c, float by) { return {c.r * by, c.g * by, c.b * by, 1}; }

// Outwards from the middle at an angle (radians, 0 along +z, a quarter turn along +x).
Vec3 outwards(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

// A flat rectangle facing `facing`: its centre and half extents along `along` and `up`.
void addPanel(Mesh& mesh, Vec3 centre, Vec3 along, float halfWidth, Vec3 up, float halfHeight, Vec3 facing, Color color) {
    // The half extents hold only if `along` and `up` are unit vectors.
    const Vec3 a = along * halfWidth, b = up * halfHeight;
    appendPolygon(mesh, {centre - a - b, centre + a - b, centre + a + b, centre - a + b}, facing, color);
}

void addBeacon(Mesh& lights, Vec3 at, float size, Color color) {
    appendMesh(lights, boxMesh(Vec3::one() * size, color), Mat4::translation(at));
}

// The face of a building that looks at the middle.
struct Face {
    Vec3 centre; // at the foot of the face
    Vec3 along;
    Vec3 towardsMiddle;
};

// `along` is the outward direction turned a quarter turn in the ground plane, so offsets along it
// slide across the face without changing its depth.
Face innerFace(float angle, float distance) {
    const Vec3 out = outwards(angle);
    return {out * distance, {out.z, 0, -out.x}, -out};
}

void city(SkylineMeshes& sky, const SkylineLook& look, float radius, Random& random) {
    for (float angle = 0; angle < 2 * kPi;) {
        const bool tower = random.value() < 0.12f;
        const float width = tower ? random.range(12.0f, 18.0f) : random.range(14.0f, 30.0f);
        const float depth = random.range(14.0f, 30.0f);
        const float height = tower ? random.range(120.0f, 190.0f) : random.range(22.0f, 90.0f);
        // Adding half the depth keeps the near wall at `radius` or beyond, however deep the block
        // is.
        const float distance = radius + random.range(0.0f, 70.0f) + depth / 2;
        const Vec3 out = outwards(angle);
        appendMesh(sky.solid, boxMesh({width, height, depth}, look.solid),
                   Mat4::trs(out * distance + Vec3{0, height / 2, 0}, fromHeading(angle * kRadToDeg), Vec3::one()));
        // The windows float 0.15 in front of the wall, so the two surfaces do not fight over the
        // same depth.
        const Face face = innerFace(angle, distance - depth / 2 - 0.15f);
        const bool dark = random.value() < 0.15f;
        // A dark building skips its rows altogether; otherwise a row stays unlit when its draw
        // exceeds 0.55, and the height still advances.
        for (float y = 5; y < height - 3 && !dark; y += random.range(3.5f, 6.0f)) {
            if (random.value() > 0.55f) continue;
            // This is a half width: at most 0.42 of the wall plus a shift of 0.08 makes 0.5, so a
            // row never runs past the wall's edge.
            const float band = width * random.range(0.3f, 0.42f);
            addPanel(sky.lights, face.centre + Vec3{0, y, 0} + face.along * random.range(-0.08f, 0.08f) * width, face.along, band,
                     Vec3::up(), 0.5f, face.towardsMiddle, dimmed(look.lights, random.range(0.45f, 1.0f)));
        }
        if (tower) addBeacon(sky.lights, out * distance + Vec3{0, height + 1, 0}, 2.0f, look.beacon);
        // Arc length over distance gives radians: a 20 wide block with a gap of 5 at distance 250
        // advances 0.1.
        angle += (width + random.range(2.0f, 10.0f)) / distance;
    }
}

void spires(SkylineMeshes& sky, const SkylineLook& look, float radius, Random& random) {
    for (float angle = 0; angle < 2 * kPi;) {
        const float bottom = random.range(6.0f, 11.0f), top = random.range(1.0f, 3.0f);
        const float height = random.range(60.0f, 220.0f);
        // `bottom` reaches from the axis to a corner, so adding it keeps the whole foot outside
        // `radius`.
        const float distance = radius + random.range(0.0f, 90.0f) + bottom;
        const Vec3 out = outwards(angle);
        // Four sides, one of them turned to the middle.
        appendMesh(sky.solid, cylinderMesh(bottom, top, height, 4, look.solid),
                   Mat4::trs(out * distance + Vec3{0, height / 2, 0}, fromHeading(angle * kRadToDeg + 45), Vec3::one()));
        const Face face = innerFace(angle, distance);
        // With four sides, a flat side lies about 0.71 (the cosine of 45 degrees) of the corner
        // radius from the axis. For a bottom of 10 that is 7.1, and 0.2 more lifts the strip's
        // foot off the surface.
        const Vec3 foot = face.centre + face.towardsMiddle * (0.71f * bottom + 0.2f);
        const Vec3 peak = face.centre + face.towardsMiddle * (0.71f * top + 0.2f) + Vec3{0, height * 0.9f, 0};
        const Color neon = random.value() < 0.5f ? look.lights : look.beacon;
        // The strip's up direction runs from foot to peak, so it leans with the taper instead of
        // standing upright.
        addPanel(sky.lights, (foot + peak) * 0.5f, face.along, 0.45f, normalized(peak - foot), length(peak - foot) / 2,
                 face.towardsMiddle, neon);
        for (const float share : {0.35f, 0.6f}) {
            if (random.value() < 0.5f) continue;
            // Interpolates the taper at this height: bottom 10, top 2 and share 0.35 give a radius
            // of 7.2 and a side 5.1 from the axis. On a square that is also half the side's width,
            // so 0.9 of it stays within the face.
            const float across = 0.71f * (bottom + (top - bottom) * share);
            addPanel(sky.lights, face.centre + face.towardsMiddle * (across + 0.25f) + Vec3{0, height * share, 0}, face.along,
                     across * 0.9f, Vec3::up(), 0.6f, face.towardsMiddle, dimmed(neon, 0.8f));
        }
        addBeacon(sky.lights, out * distance + Vec3{0, height + 1, 0}, 1.6f, look.beacon);
        angle += random.range(35.0f, 75.0f) / distance;
    }
}

void ridges(SkylineMeshes& sky, const SkylineLook& look, float radius, Random& random) {
    for (float angle = 0; angle < 2 * kPi;) {
        const float foot = random.range(60.0f, 140.0f);
        const float height = random.range(22.0f, 70.0f);
        // The hill's radius is `foot`, so its near edge lies at `radius` + 60 - `foot` / 2: from
        // 30 beyond `radius` for the smallest hill to 10 inside it for the largest.
        const float distance = radius + 60 + foot * 0.5f;
        const Vec3 out = outwards(angle);
        appendMesh(sky.solid, cylinderMesh(foot, random.range(5.0f, 25.0f), height, 6, look.solid),
                   Mat4::trs(out * distance + Vec3{0, height / 2, 0}, fromHeading(random.range(0.0f, 60.0f)), Vec3::one()));
        if (random.value() < 0.3f) {
            const float mast = random.range(55.0f, 100.0f);
            // The mast starts at ground level inside the hill's footprint, so its lower part is
            // buried in the slope.
            const Vec3 base = out * (distance - foot * 0.4f);
            appendMesh(sky.solid, boxMesh({1.4f, mast, 1.4f}, look.solid), Mat4::translation(base + Vec3{0, mast / 2, 0}));
            addBeacon(sky.lights, base + Vec3{0, mast + 0.8f, 0}, 1.8f, look.beacon);
            addBeacon(sky.lights, base + Vec3{0, mast * 0.55f, 0}, 1.4f, look.beacon);
        }
        // A town's lights where the hill meets the plain.
        const Face face = innerFace(angle, distance - foot * 0.9f);
        const int houses = random.range(4, 12);
        for (int i = 0; i < houses; ++i) {
            addBeacon(sky.lights, face.centre + face.along * random.range(-40.0f, 40.0f) + Vec3{0, random.range(1.0f, 6.0f), 0},
                      random.range(1.0f, 2.0f), dimmed(look.lights, random.range(0.5f, 1.0f)));
        }
        // The step is less than the hill's full width of twice `foot`, so neighbours tend to merge
        // into one ridge.
        angle += foot * random.range(0.8f, 1.3f) / distance;
    }
}

} // namespace

// `radius` should exceed 90: the ground lights lie up to 90 inside it, and a smaller ring would
// throw some across the middle to the opposite side.
SkylineMeshes skylineMeshes(const SkylineLook& look, float radius, std::uint32_t seed) {
    Random random(seed);
    SkylineMeshes sky;
    switch (look.style) {
    case SkylineStyle::City: city(sky, look, radius, random); break;
    case SkylineStyle::Spires: spires(sky, look, radius, random); break;
    case SkylineStyle::Ridges: ridges(sky, look, radius, random); break;
    }
    // Lights scattered over the plain before the skyline.
    for (int i = 0; i < kGroundLights; ++i) {
        const Vec3 at = outwards(random.range(0.0f, 2 * kPi)) * (radius - random.range(10.0f, 90.0f)) + Vec3{0, 0.6f, 0};
        addBeacon(sky.lights, at, random.range(0.8f, 1.6f), dimmed(look.lights, random.range(0.35f, 0.9f)));
    }
    return sky;
}

} // namespace hr
