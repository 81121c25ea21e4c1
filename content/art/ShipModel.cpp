#include "content/art/ShipModel.h"

#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace hr {
namespace {

constexpr int kAround = 16;     // points around a hull's cross-section
constexpr int kNozzleSides = 12;
// The brightest a livery's paint may be: white paint in full sun would pass the glow's threshold
// and bloom like a light, so only the lights and the highlights glow.
constexpr float kBrightestPaint = 0.75f;
// The darkest: black paint under a night sky shades like the sky behind it and reads as a hole in
// the ship, so the darkest liveries are lifted to a graphite that still catches the light.
constexpr float kDarkestPaint = 0.3f;
// How far a plate's rim is lifted towards white: a thin wing seen edge-on shows a bright edge.
constexpr float kRimLift = 0.3f;

/// A cross-section of a hull: `at` is the share of the ship's length from the tail (0) to the
/// nose (1); the half width, the height above and the depth below its centre line in metres.
struct Section {
    float at;
    float halfWidth;
    float top;
    float bottom;
};

using Livery = std::function<Color(Vec3)>;

Color scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
Color paint(Color c) {
    const float brightest = std::max({c.r, c.g, c.b});
    if (brightest > kBrightestPaint) return scaled(c, kBrightestPaint / brightest);
    const float lift = std::max(kDarkestPaint - brightest, 0.0f);
    return {c.r + lift, c.g + lift, c.b + lift, c.a};
}
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Grows the three arrays together, so one index fits them all; the index returned is the new
// vertex's.
std::uint32_t addVertex(Mesh& mesh, Vec3 position, Vec3 normal, Color color) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds a triangle wound so that its front faces away from `inside`.
void addOutwardTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 inside) {
    const Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
    const Vec3 centre = (pa + pb + pc) * (1.0f / 3);
    // The cross product points out of the front face. If it points back towards `inside`, swapping
    // two corners turns the triangle over. This sets the winding only; the vertex normals are left
    // as they are. `inside` must lie behind the triangle's own plane, not merely somewhere in the
    // shape.
    if (dot(cross(pb - pa, pc - pa), centre - inside) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat convex polygon with its own vertices, facing `outward`.
void addFace(Mesh& mesh, std::initializer_list<Vec3> polygon, Vec3 outward, Color color) {
    const Vec3* p = polygon.begin();
    // The first three corners set the plane, so they must not lie on one line. `outward` only has
    // to point to the right side; it need not be exact or of unit length.
    Vec3 normal = normalized(cross(p[1] - p[0], p[2] - p[0]));
    const bool flip = dot(normal, outward) < 0;
    if (flip) normal = -normal;
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& corner : polygon) addVertex(mesh, corner, normal, color);
    // A fan from the first corner: four corners give 0, 1, 2 and 0, 2, 3. When the normal was
    // turned round, the order is reversed as well, so that lighting and winding agree.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        if (flip) mesh.indices.insert(mesh.indices.end(), {first, first + i + 1, first + i});
        else mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
    }
}

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// size and the sign put back: -0.25 to the power 0.5 gives -0.5.
float signedPower(float value, float exponent) { return std::copysign(std::pow(std::abs(value), exponent), value); }

// The livery as it is painted: the hull and the accent within the paint's range.
ShipShape paintedShape(ShipShape shape) {
    shape.hull = paint(shape.hull);
    shape.accent = paint(shape.accent);
    return shape;
}

class ShipBuilder {
public:
    /// `shape` in its paint, as `paintedShape` gives it.
    explicit ShipBuilder(const ShipShape& shape) : s_(shape) {}

    // Turns a share of the length into metres: on a 4 m ship 0 is -2, 0.58 is 0.32 and 1 is 2.
    // Shares outside 0 to 1 are fine and reach past the ship's ends.
    float z(float at) const { return -s_.length / 2 + at * s_.length; }

    /// A smooth hull through the sections (tail first), centred on x = `x`; `squareness` 2 gives
    /// ellipses, more gives boxier sections. The tail is closed flat, the nose by its last section.
    /// Each panel between two sections takes the livery at its middle, so paint ends in a clean
    /// line along the panels' edges instead of smearing one colour into the next across them; the
    /// light stays smooth.
    void hull(std::initializer_list<Section> sections, float x, float squareness, const Livery& paint) {
        Mesh shell;
        const float exponent = 2 / squareness;
        for (const Section& section : sections) {
            for (int i = 0; i < kAround; ++i) {
                const float angle = 2 * kPi * static_cast<float>(i) / kAround;
                const float c = std::cos(angle), sn = std::sin(angle);
                const Vec3 p{x + section.halfWidth * signedPower(c, exponent),
                             (sn >= 0 ? section.top : section.bottom) * signedPower(sn, exponent), z(section.at)};
                addVertex(shell, p, {}, Color::white());
            }
        }
        const Section* list = sections.begin();
        std::vector<Color> panelColors; // one a triangle
        for (std::uint32_t k = 0; k + 1 < sections.size(); ++k) {
            const Vec3 inside{x, 0, (z(list[k].at) + z(list[k + 1].at)) / 2};
            for (std::uint32_t i = 0; i < kAround; ++i) {
                const std::uint32_t next = (i + 1) % kAround;
                const std::uint32_t a = k * kAround + i, b = k * kAround + next;
                const std::uint32_t c = a + kAround, d = b + kAround;
                addOutwardTriangle(shell, a, b, c, inside);
                addOutwardTriangle(shell, b, d, c, inside);
                const Color color =
                    paint((shell.positions[a] + shell.positions[b] + shell.positions[c] + shell.positions[d]) * 0.25f);
                panelColors.insert(panelColors.end(), {color, color});
            }
        }
        smoothNormals(shell);
        addPaintedFaces(shell, panelColors);
        cap(shell, 0, {0, 0, -1}, paint);
        cap(shell, static_cast<std::uint32_t>(sections.size() - 1), {0, 0, 1}, paint);
    }

    /// A thin flat panel (wing, fin, canard) over a convex outline, `thickness` thick across it.
    void plate(std::initializer_list<Vec3> outline, Vec3 across, float thickness, Color color) {
        const Vec3 half = normalized(across) * (thickness / 2);
        Vec3 centre{};
        for (const Vec3& p : outline) centre += p;
        centre = centre * (1.0f / static_cast<float>(outline.size()));
        const Vec3* p = outline.begin();
        const std::size_t n = outline.size();
        const Color rim = paint(mixed(color, Color::white(), kRimLift));
        Mesh& mesh = model_.body;
        if (n == 3) {
            addFace(mesh, {p[0] + half, p[1] + half, p[2] + half}, half, color);
            addFace(mesh, {p[0] - half, p[1] - half, p[2] - half}, -half, color);
        } else {
            addFace(mesh, {p[0] + half, p[1] + half, p[2] + half, p[3] + half}, half, color);
            addFace(mesh, {p[0] - half, p[1] - half, p[2] - half, p[3] - half}, -half, color);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 a = p[i], b = p[(i + 1) % n];
            addFace(mesh, {a - half, b - half, b + half, a + half}, (a + b) * 0.5f - centre, rim);
        }
    }

    /// The same plate on both sides: the outline is given for the right (+x) side.
    void mirroredPlate(std::initializer_list<Vec3> outline, Vec3 across, float thickness, Color color) {
        plate(outline, across, thickness, color);
        const Vec3* p = outline.begin();
        // Mirroring reverses the order of the corners, which does no harm: addFace() turns each
        // face by its outward direction and not by the order given.
        const auto flip = [](Vec3 v) { return Vec3{-v.x, v.y, v.z}; };
        const Vec3 mirroredAcross = flip(across);
        if (outline.size() == 3) plate({flip(p[0]), flip(p[1]), flip(p[2])}, mirroredAcross, thickness, color);
        else plate({flip(p[0]), flip(p[1]), flip(p[2]), flip(p[3])}, mirroredAcross, thickness, color);
    }

    /// An engine: a dark housing opening backwards at `exhaust` and a glowing disc inside it.
    void nozzle(Vec3 exhaust, float radius) {
        // The housing's middle is 0.35 + 0.03 m ahead of the exhaust, so it reaches from 0.03 to
        // 0.73 m in front of the disc. The quarter turn about x lays the cylinder along the ship.
        const float depth = 0.7f;
        // The housing's back stops just in front of the glowing disc, which shows through its rim.
        appendMesh(model_.body, cylinderMesh(radius * 0.85f, radius, depth, kNozzleSides, scaled(s_.accent, 0.35f)),
                   Mat4::trs(exhaust + Vec3{0, 0, depth / 2 + 0.03f}, angleAxis(90, Vec3::right()), Vec3::one()));
        Mesh& glow = model_.nozzles;
        const Vec3 back{0, 0, -1};
        // The middle is mixed 60% towards white and the rim keeps the plain glow colour, so the
        // disc looks hottest at its centre.
        const std::uint32_t centre = addVertex(glow, exhaust, back, mixed(s_.glow, Color::white(), 0.6f));
        for (int i = 0; i < kNozzleSides; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / kNozzleSides;
            addVertex(glow, exhaust + Vec3{std::cos(angle), std::sin(angle), 0} * (radius * 0.8f), back, s_.glow);
        }
        for (std::uint32_t i = 0; i < kNozzleSides; ++i) {
            // `exhaust - back` is a point ahead of the disc, so the triangles face the tail. The
            // remainder joins the last side to the first.
            addOutwardTriangle(glow, centre, centre + 1 + i, centre + 1 + (i + 1) % kNozzleSides, exhaust - back);
        }
        // One entry for every nozzle, in the ship's own coordinates and in the order they were
        // built.
        model_.exhausts.push_back(exhaust);
    }

    /// A row of `count` nozzles across `spread` metres at the tail, `y` above the centre line.
    void nozzleRow(int count, float spread, float y, float radius) {
        for (int i = 0; i < count; ++i) {
            // Three nozzles over 1.2 m stand at -0.6, 0 and 0.6. A single one goes in the middle,
            // as the formula would divide by zero.
            const float x = count == 1 ? 0 : -spread / 2 + spread * static_cast<float>(i) / static_cast<float>(count - 1);
            // The disc sits 0.05 m behind the tail, which puts the housing's back edge 0.02 m
            // behind it, so the hull's flat end hides neither.
            nozzle({x, y, z(0) - 0.05f}, radius);
        }
    }

    /// A tinted glass bubble `at` along the ship, its centre `y` up, with a bright rim around its foot.
    void canopy(float at, float y, Vec3 size) {
        const Vec3 centre{0, y, z(at)};
        // A unit sphere stretched by `size`, so `size` holds half extents, not full ones.
        appendMesh(model_.canopy, sphereMesh(1, 14, 8, scaled(s_.canopy, 0.45f)), Mat4::trs(centre, Quat::identity(), size));
        Mesh& glow = model_.glow;
        // The glow mesh is shared and may already hold lights, so the rim's indices count from
        // here and not from 0.
        const auto first = static_cast<std::uint32_t>(glow.positions.size());
        const Color rim = mixed(s_.canopy, Color::white(), 0.35f);
        for (int i = 0; i < kAround; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / kAround;
            const Vec3 out{std::cos(angle), 0, std::sin(angle)};
            // The rim stands 3% outside the glass so that it is not buried in it, and runs from
            // 0.05 of the height below the centre to 0.07 above.
            const Vec3 foot = centre + Vec3{out.x * size.x * 1.03f, -size.y * 0.05f, out.z * size.z * 1.03f};
            addVertex(glow, foot, out, rim);
            addVertex(glow, foot + Vec3{0, size.y * 0.12f, 0}, out, rim);
        }
        for (std::uint32_t i = 0; i < kAround; ++i) {
            // Each step added a lower and then an upper vertex, so even offsets are the foot, the
            // next one up is its top, and the last step wraps to the first.
            const std::uint32_t a = first + 2 * i, b = first + 2 * ((i + 1) % kAround);
            addOutwardTriangle(glow, a, b, a + 1, centre);
            addOutwardTriangle(glow, b, b + 1, a + 1, centre);
        }
    }

    /// A small running light.
    void light(Vec3 at, float size) { appendMesh(model_.glow, boxMesh(Vec3::one() * size, s_.glow), Mat4::translation(at)); }

    // Moves the meshes out, so the builder must not be used for more parts afterwards.
    ShipModel take() { return std::move(model_); }

private:
    // The shell's triangles into the body, each with corners of its own in its colour.
    void addPaintedFaces(const Mesh& shell, const std::vector<Color>& colors) {
        Mesh& body = model_.body;
        for (std::size_t t = 0; t < shell.indices.size(); t += 3) {
            for (std::size_t k = t; k < t + 3; ++k) {
                const std::uint32_t corner = shell.indices[k];
                body.indices.push_back(addVertex(body, shell.positions[corner], shell.normals[corner], colors[t / 3]));
            }
        }
    }

    // Closes the hull at one of the shell's sections with a flat fan facing `outward`, in one colour.
    void cap(const Mesh& shell, std::uint32_t section, Vec3 outward, const Livery& paint) {
        const std::uint32_t ring = section * kAround;
        Vec3 centre{};
        for (std::uint32_t i = 0; i < kAround; ++i) centre += shell.positions[ring + i];
        centre = centre * (1.0f / kAround);
        Mesh& body = model_.body;
        const Color color = paint(centre);
        const std::uint32_t middle = addVertex(body, centre, outward, color);
        const auto first = static_cast<std::uint32_t>(body.positions.size());
        for (std::uint32_t i = 0; i < kAround; ++i) addVertex(body, shell.positions[ring + i], outward, color);
        for (std::uint32_t i = 0; i < kAround; ++i) {
            addOutwardTriangle(body, middle, first + i, first + (i + 1) % kAround, centre - outward);
        }
    }

    const ShipShape s_;
    ShipModel model_;
};

// The hull in its main colour with the accent where `accented` says, and a darker belly.
Livery livery(const ShipShape& s, std::function<bool(Vec3)> accented) {
    // Keeps a reference to the shape, so the result must not outlive it; the style functions use
    // it up within one hull() call. The colour is chosen per vertex, so a pattern can change only
    // at a ring or at one of its 16 points. On a ship 1 m high the belly starts below y = -0.15.
    return [&s, accented = std::move(accented)](Vec3 p) {
        const Color base = accented(p) ? s.accent : s.hull;
        return p.y < -0.15f * s.height ? scaled(base, 0.55f) : base;
    };
}

// A slim hull with swept wings, one tail fin and a light on each wing tip.
void dart(ShipBuilder& b, const ShipShape& s) {
    const float w = s.width / 2, h = s.height;
    // The stripe takes points near the middle line above y = 0. On the broad rear sections that is
    // the top point alone; at 0.85, where the half width is 0.28 w, the points beside it come to
    // 0.13 w and join in.
    b.hull({{0, .80f * w, .45f * h, .35f * h}, {.12f, .92f * w, .55f * h, .42f * h}, {.45f, .85f * w, .62f * h, .45f * h},
            {.65f, .60f * w, .50f * h, .38f * h}, {.85f, .28f * w, .30f * h, .22f * h}, {1, .03f * w, .05f * h, .04f * h}},
           0, 2.4f, livery(s, [w](Vec3 p) { return std::abs(p.x) < .16f * w && p.y > 0; }));
    const float root = .7f * w, tip = s.wingSpan / 2, y = -.1f * h;
    b.mirroredPlate({{root, y, b.z(.58f)}, {tip, y, b.z(.2f)}, {tip, y, b.z(.04f)}, {root, y, b.z(.12f)}}, Vec3::up(), .1f, s.accent);
    // The fin's upper rear corner is at -0.02, so it overhangs the tail by 2% of the length.
    b.plate({{0, .5f * h, b.z(.4f)}, {0, .5f * h + s.finHeight, b.z(.1f)}, {0, .5f * h + s.finHeight, b.z(-.02f)}, {0, .5f * h, b.z(.05f)}},
            Vec3::right(), .08f, s.hull);
    b.canopy(.62f, .48f * h, {.3f * w, .4f * h, .16f * s.length});
    b.nozzleRow(s.engines, .9f * w, 0, .3f);
    b.light({tip, y, b.z(.1f)}, .14f);
    b.light({-tip, y, b.z(.1f)}, .14f);
}

// A long narrow hull with a coloured nose, small rear wings and a pair of short forward ones.
void needle(ShipBuilder& b, const ShipShape& s) {
    const float w = s.width / 2, h = s.height;
    // A 2.4 m nose on a 6 m ship starts at 0.6, so the accent begins past 0.75 and colours the
    // sections at 0.8 and 1. A nose shorter than 0.15 of the length puts the limit beyond the tip,
    // and no accent shows.
    const float noseFrom = 1 - s.noseLength / s.length;
    b.hull({{0, .55f * w, .45f * h, .40f * h}, {.1f, .62f * w, .55f * h, .45f * h}, {.4f, .55f * w, .55f * h, .42f * h},
            {.6f, .36f * w, .42f * h, .30f * h}, {.8f, .16f * w, .22f * h, .15f * h}, {1, .01f * w, .03f * h, .03f * h}},
           0, 2.2f, livery(s, [&](Vec3 p) { return p.z > b.z(noseFrom + .15f); }));
    const float tip = s.wingSpan / 2, y = -.05f * h;
    b.mirroredPlate({{.5f * w, y, b.z(.38f)}, {tip, y, b.z(.02f)}, {.5f * w, y, b.z(0)}}, Vec3::up(), .08f, s.accent);
    b.mirroredPlate({{.3f * w, y, b.z(.74f)}, {.3f * w + .5f, y, b.z(.64f)}, {.3f * w, y, b.z(.62f)}}, Vec3::up(), .06f, s.accent);
    // Twin small fins leaning out.
    for (const float side : {-1.0f, 1.0f}) {
        // `side` mirrors the fin's place, its outward lean and its thickness direction together.
        // The direction (1, -0.3) is square to a lean of 0.3 m when the fin is 1 m high, and close
        // to it for similar heights.
        const float x = side * .35f * w;
        b.plate({{x, .4f * h, b.z(.3f)}, {x + side * .3f, .4f * h + s.finHeight, b.z(.06f)}, {x + side * .3f, .4f * h + s.finHeight, b.z(0)},
                 {x, .4f * h, b.z(.02f)}},
                Vec3{1, -.3f * side, 0}, .07f, s.hull);
    }
    b.canopy(.55f, .5f * h, {.24f * w, .38f * h, .2f * s.length});
    b.nozzleRow(s.engines, .55f * w, 0, .24f);
    b.light({0, 0, b.z(1) + .05f}, .12f);
}

// A flying wing: the hull is sized by the wing span, not the width, so there are no separate wing
// plates. The two sections nearest the nose are narrower than 0.55 of the half span and so stay in
// the hull colour.
void wedge(ShipBuilder& b, const ShipShape& s) {
    const float half = s.wingSpan / 2, h = s.height;
    b.hull({{0, .92f * half, .55f * h, .30f * h}, {.3f, .90f * half, .60f * h, .30f * h}, {.7f, .62f * half, .36f * h, .26f * h},
            {.92f, .34f * half, .16f * h, .18f * h}, {1, .2f * half, .06f * h, .12f * h}},
           0, 4, livery(s, [half](Vec3 p) { return std::abs(p.x) > .55f * half; }));
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * .78f * half;
        b.plate({{x, .45f * h, b.z(.42f)}, {x, .45f * h + s.finHeight, b.z(.1f)}, {x, .45f * h + s.finHeight, b.z(0)}, {x, .45f * h, b.z(0)}},
                Vec3::right(), .1f, s.accent);
        b.light({x, .45f * h + s.finHeight, b.z(.02f)}, .14f);
    }
    b.canopy(.5f, .5f * h, {.24f * s.width, .42f * h, .15f * s.length});
    b.nozzleRow(s.engines, 1.1f * half, .05f * h, .36f);
}

// A nearly square hull, with an accent band low on its sides that livery() darkens further down.
void heavy(ShipBuilder& b, const ShipShape& s) {
    const float w = s.width / 2, h = s.height;
    b.hull({{0, .95f * w, .75f * h, .5f * h}, {.1f, w, .85f * h, .55f * h}, {.6f, w, .8f * h, .55f * h},
            {.8f, .82f * w, .62f * h, .45f * h}, {.95f, .55f * w, .36f * h, .35f * h}, {1, .45f * w, .2f * h, .3f * h}},
           0, 6, livery(s, [h](Vec3 p) { return p.y < .05f * h; }));
    // Side pods carry the ship's bulk outwards.
    for (const float side : {-1.0f, 1.0f}) {
        // The pods' thickness is in metres and does not follow the ship's size. Their 0.3 m half
        // width against the 0.25 m offset sinks them 0.05 m into the hull's side at its full
        // width, so no gap shows.
        const float x = side * (w + .25f);
        b.hull({{.02f, .3f, .3f, .3f}, {.12f, .34f, .34f, .34f}, {.45f, .3f, .3f, .3f}, {.55f, .05f, .05f, .05f}}, x, 2.5f,
               [&s](Vec3) { return s.accent; });
        b.plate({{side * .5f * w, .8f * h, b.z(.45f)}, {side * .62f * w, .8f * h + s.finHeight, b.z(.12f)},
                 {side * .62f * w, .8f * h + s.finHeight, b.z(0)}, {side * .5f * w, .8f * h, b.z(0)}},
                Vec3::right(), .14f, s.accent);
        b.light({side * .62f * w, .8f * h + s.finHeight, b.z(.04f)}, .16f);
    }
    b.canopy(.72f, .62f * h, {.34f * w, .32f * h, .12f * s.length});
    b.nozzleRow(s.engines, 1.2f * w, .1f * h, .3f);
}

// One large triangular wing on either side of a slender hull, with leaning fins standing on the
// wings.
void delta(ShipBuilder& b, const ShipShape& s) {
    const float w = s.width / 2, h = s.height, tip = s.wingSpan / 2;
    b.hull({{0, .6f * w, .5f * h, .35f * h}, {.2f, .7f * w, .6f * h, .4f * h}, {.55f, .55f * w, .55f * h, .38f * h},
            {.8f, .25f * w, .3f * h, .2f * h}, {1, .02f * w, .05f * h, .04f * h}},
           0, 2.4f, livery(s, [w](Vec3 p) { return std::abs(p.x) < .14f * w && p.y > 0; }));
    // The wing's middle plane. The wing is 0.12 m thick, so its top is at y + 0.06. The accent
    // strip, 0.03 m thick around y + 0.07, sinks 0.005 m into it and stands 0.025 m proud, which
    // keeps the two surfaces from flickering through each other.
    const float y = -.05f * h;
    b.mirroredPlate({{.45f * w, y, b.z(.74f)}, {tip, y, b.z(.02f)}, {.45f * w, y, b.z(0)}}, Vec3::up(), .12f, s.hull);
    // Wing tips in the accent, as separate thin strips on the wing's edge.
    b.mirroredPlate({{.78f * tip, y + .07f, b.z(.2f)}, {tip, y + .07f, b.z(.02f)}, {.78f * tip, y + .07f, b.z(.02f)}}, Vec3::up(), .03f,
                    s.accent);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * .55f * tip;
        // The fin's foot is on the wing's middle plane, so the wing's thickness hides the joint.
        b.plate({{x, y, b.z(.3f)}, {x + side * .25f, y + s.finHeight * .8f, b.z(.08f)}, {x + side * .25f, y + s.finHeight * .8f, b.z(0)},
                 {x, y, b.z(0)}},
                Vec3{1, -.25f * side, 0}, .08f, s.accent);
        b.light({side * tip, y, b.z(.03f)}, .14f);
    }
    b.canopy(.6f, .5f * h, {.3f * w, .4f * h, .15f * s.length});
    b.nozzleRow(s.engines, .8f * w, 0, .3f);
}

// Two slim hulls joined by a wing, with a cockpit hull between them. The offsets of the pods
// follow the wing span and their thickness the width.
void twinHull(ShipBuilder& b, const ShipShape& s) {
    const float h = s.height, podX = .34f * s.wingSpan, r = .26f * s.width;
    for (const float side : {-1.0f, 1.0f}) {
        b.hull({{0, .85f * r, .85f * r, .85f * r}, {.15f, r, r, r}, {.6f, .92f * r, .92f * r, .92f * r}, {.85f, .5f * r, .55f * r, .5f * r},
                {1, .05f * r, .08f * r, .06f * r}},
               side * podX, 2.2f, livery(s, [&b](Vec3 p) { return p.z > b.z(.7f); }));
        b.plate({{side * podX, .8f * r, b.z(.32f)}, {side * podX, .8f * r + s.finHeight * .8f, b.z(.08f)},
                 {side * podX, .8f * r + s.finHeight * .8f, b.z(0)}, {side * podX, .8f * r, b.z(.02f)}},
                Vec3::right(), .09f, s.accent);
        // The engines are shared out by whole division: 4 or 5 give two a pod, and 1 still gives
        // each pod one, so the ship may show more or fewer than `engines`.
        const int perPod = std::max(1, s.engines / 2);
        for (int i = 0; i < perPod; ++i) {
            // nozzleRow() centres its row on the ship, so the pods place their own: two sit half a
            // pod radius either side of the pod's middle, and one sits in it.
            const float dx = perPod == 1 ? 0 : (static_cast<float>(i) / static_cast<float>(perPod - 1) - .5f) * r;
            // The nozzles shrink as they share a pod: for r = 0.5 m and two of them the radius is
            // 0.2 + 0.06 m.
            b.nozzle({side * podX + dx, 0, b.z(0) - .05f}, .8f * r / static_cast<float>(perPod) + .06f);
        }
        b.light({side * podX, .8f * r + s.finHeight * .8f, b.z(.02f)}, .14f);
    }
    // The cockpit between the hulls, on the wing that joins them.
    b.hull({{.3f, .3f * s.width, .5f * h, .3f * h}, {.55f, .34f * s.width, .6f * h, .32f * h}, {.8f, .2f * s.width, .35f * h, .2f * h},
            {.95f, .03f * s.width, .06f * h, .05f * h}},
           0, 2.4f, livery(s, [](Vec3) { return false; }));
    // The plate starts at x = 0, so it and its mirror image meet there and form one wing from pod
    // to pod.
    b.mirroredPlate({{0, -.05f, b.z(.55f)}, {podX, -.05f, b.z(.45f)}, {podX, -.05f, b.z(.15f)}, {0, -.05f, b.z(.25f)}}, Vec3::up(), .1f,
                    s.hull);
    b.canopy(.62f, .45f * h, {.22f * s.width, .4f * h, .13f * s.length});
}

} // namespace

ShipModel shipModel(const ShipShape& unpainted) {
    // The styles paint with the same colours the builder does.
    const ShipShape shape = paintedShape(unpainted);
    ShipBuilder builder(shape);
    switch (shape.style) {
    case ShipStyle::Dart: dart(builder, shape); break;
    case ShipStyle::Needle: needle(builder, shape); break;
    case ShipStyle::Wedge: wedge(builder, shape); break;
    case ShipStyle::Heavy: heavy(builder, shape); break;
    case ShipStyle::Delta: delta(builder, shape); break;
    case ShipStyle::TwinHull: twinHull(builder, shape); break;
    }
    return builder.take();
}

// A flat ellipse in the ground plane, dark in the middle and fading through a tint of `rim` to
// nothing. The alpha of `rim` is not used: the outer ring is fully transparent so that no edge
// shows.
Mesh hoverShadowMesh(float width, float length, Color rim) {
    // Rings from the middle out: how far out (share of the half sizes) and their colour.
    struct Ring {
        float out;
        Color color;
    };
    const std::array<Ring, 4> rings{{{0, {0, 0, 0, .6f}},
                                     {.55f, {0, 0, 0, .45f}},
                                     {.85f, {rim.r * .5f, rim.g * .5f, rim.b * .5f, .22f}},
                                     {1, {rim.r, rim.g, rim.b, 0}}}};
    constexpr int kSides = 20;
    Mesh mesh;
    addVertex(mesh, {}, Vec3::up(), rings[0].color);
    for (std::size_t k = 1; k < rings.size(); ++k) {
        for (int i = 0; i < kSides; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / kSides;
            // Dividing by 2 turns full sizes into half sizes: for 2 m by 4 m the ring at 0.85
            // reaches 0.85 m sideways and 1.7 m lengthways.
            const Vec3 p{std::cos(angle) * width / 2 * rings[k].out, 0, std::sin(angle) * length / 2 * rings[k].out};
            addVertex(mesh, p, Vec3::up(), rings[k].color);
        }
    }
    const Vec3 below = Vec3::down();
    // Vertex 0 is the centre and the rings follow, 20 vertices each. The remainder lets callers
    // pass i + 1 freely: at(2, 20) is 21, the first of ring 2.
    const auto at = [](std::size_t ring, int i) { return static_cast<std::uint32_t>(1 + (ring - 1) * kSides + (i % kSides)); };
    for (int i = 0; i < kSides; ++i) {
        addOutwardTriangle(mesh, 0, at(1, i), at(1, i + 1), below);
        // Two triangles a side fill each band between neighbouring rings. With the fan in the
        // middle that makes 20 + 80 triangles. The reference point lies straight below one corner,
        // so they face up.
        for (std::size_t k = 1; k + 1 < rings.size(); ++k) {
            addOutwardTriangle(mesh, at(k, i), at(k + 1, i), at(k, i + 1), mesh.positions[at(k, i)] + below);
            addOutwardTriangle(mesh, at(k, i + 1), at(k + 1, i), at(k + 1, i + 1), mesh.positions[at(k, i + 1)] + below);
        }
    }
    return mesh;
}

// The match is exact, capitals included, so "twinhull" finds nothing. `style` is written only on a
// match, so a caller's default survives an unknown name.
bool shipStyleNamed(std::string_view name, ShipStyle& style) {
    constexpr std::array<std::pair<std::string_view, ShipStyle>, 6> kNames{{{"dart", ShipStyle::Dart},
                                                                             {"wedge", ShipStyle::Wedge},
                                                                             {"twinHull", ShipStyle::TwinHull},
                                                                             {"delta", ShipStyle::Delta},
                                                                             {"heavy", ShipStyle::Heavy},
                                                                             {"needle", ShipStyle::Needle}}};
    for (const auto& [each, value] : kNames) {
        if (each == name) {
            style = value;
            return true;
        }
    }
    return false;
}

} // namespace hr
