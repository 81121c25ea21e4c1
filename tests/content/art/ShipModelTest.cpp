/*
 * Builds ship models and a hover shadow and checks their geometry and colours as numbers, with
 * nothing drawn. One test feeds a bare shape of each listed style to shipModel, another feeds it
 * the ships stored in the content folder, so rules on form and rules on paint are held apart.
 * Meshes are read as indexed triangles, three indices to a face, with x across the ship, y up and
 * z growing from tail to nose.
 */
#include "content/art/ShipModel.h"
#include "content/templates/ShipFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

// Six times the volume the faces enclose: positive when every closed part faces outwards.
float signedVolume(const Mesh& mesh) {
    // Each face adds the triple product of its corners, six times the signed volume of the
    // tetrahedron it spans with the origin. On a closed mesh the shares outside the hull cancel,
    // so the origin may lie anywhere. Corners (1,0,0), (0,1,0), (0,0,1) add 1; swapping two of
    // them adds -1.
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        volume += dot(a, cross(b, c));
    }
    return volume;
}

struct StyleCase {
    const char* name;
    ShipStyle style;
    int engines;
};

TEST(ShipModelTest, EveryStyleIsAClosedHullWithItsNozzlesAtTheTail) {
    const StyleCase cases[] = {{"dart", ShipStyle::Dart, 2},        {"wedge", ShipStyle::Wedge, 2},
                               {"twinHull", ShipStyle::TwinHull, 4}, {"delta", ShipStyle::Delta, 2},
                               {"heavy", ShipStyle::Heavy, 3},       {"needle", ShipStyle::Needle, 1}};
    for (const StyleCase& each : cases) {
        ShipStyle named{};
        ASSERT_TRUE(shipStyleNamed(each.name, named)) << each.name;
        EXPECT_EQ(named, each.style) << each.name;
        ShipShape shape;
        shape.style = each.style;
        shape.engines = each.engines;
        const ShipModel model = shipModel(shape);
        for (const Mesh* mesh : {&model.body, &model.canopy, &model.glow, &model.nozzles}) {
            EXPECT_TRUE(mesh->isValid()) << each.name;
            EXPECT_FALSE(mesh->empty()) << each.name;
        }
        EXPECT_GT(signedVolume(model.body), 0) << each.name << ": a part faces inwards";
        EXPECT_GT(signedVolume(model.canopy), 0) << each.name;
        const std::size_t triangles = model.body.triangleCount() + model.canopy.triangleCount() + model.glow.triangleCount() +
                                      model.nozzles.triangleCount();
        EXPECT_GE(triangles, 300u) << each.name;
        EXPECT_LE(triangles, 1500u) << each.name;
        // This has to stop the test on a mismatch: with no exhausts the loop below would pass
        // without checking one.
        ASSERT_EQ(model.exhausts.size(), static_cast<std::size_t>(each.engines)) << each.name;
        for (const Vec3& exhaust : model.exhausts) {
            EXPECT_LT(exhaust.z, model.body.boundsMin().z + 0.5f) << each.name << ": nozzles open at the tail";
            EXPECT_LE(std::abs(exhaust.x), shape.wingSpan / 2) << each.name;
        }
        EXPECT_LE(model.body.boundsMax().x - model.body.boundsMin().x, shape.wingSpan + 0.5f) << each.name << ": as wide as its collider";
        EXPECT_NEAR(model.body.boundsMax().z - model.body.boundsMin().z, shape.length, 0.3f) << each.name;
    }
    // The lookup is case-sensitive, and a refused name must leave the caller's value alone.
    // Starting from Heavy shows both, since a match on "Dart" would have overwritten it.
    ShipStyle unknown = ShipStyle::Heavy;
    EXPECT_FALSE(shipStyleNamed("Dart", unknown));
    EXPECT_EQ(unknown, ShipStyle::Heavy);
}

float brightest(Color c) { return std::max({c.r, c.g, c.b}); }

// Found by playing: ship 2's black wings read as holes in the night regions, the two colours of a
// livery smeared into each other across the hull's long faces, and white paint bloomed in the sun.
// Every face of the shipped ships is in one colour, and what the chase camera sees from above is
// paint between graphite and the glow's threshold.
TEST(ShipModelTest, TheShippedLiveriesEndInCleanLinesAndNeverReadAsHolesOrLights) {
    const std::vector<ShipFile> ships = readShipFiles(HOVERRACE_SOURCE_CONTENT_DIR "/data/ships", 6);
    ASSERT_EQ(ships.size(), 6u);
    for (const ShipFile& ship : ships) {
        const Mesh body = shipModel(ship.shape).body;
        const float tail = body.boundsMin().z;
        int smeared = 0, tooDark = 0, tooBright = 0;
        for (std::size_t i = 0; i < body.indices.size(); i += 3) {
            const std::uint32_t a = body.indices[i], b = body.indices[i + 1], c = body.indices[i + 2];
            if (!(body.colors[a] == body.colors[b] && body.colors[b] == body.colors[c])) ++smeared;
            // The sum is not normalised, so y is held against half its length: the face counts as
            // seen from above when its normal leans less than 60 degrees from straight up. A sum
            // of zero length fails the strict comparison and is skipped.
            const Vec3 normal = body.normals[a] + body.normals[b] + body.normals[c];
            const bool seenFromAbove = normal.y > 0.5f * length(normal);
            const bool engineHousing = body.positions[a].z < tail + 1; // dark around the glowing nozzles
            // The one-colour check stands before this skip and so covers the whole hull, while the
            // brightness limits apply to upper paint ahead of the last unit of length.
            if (!seenFromAbove || engineHousing) continue;
            if (brightest(body.colors[a]) < 0.25f) ++tooDark;
            if (brightest(body.colors[a]) > 0.75f + 1e-4f) ++tooBright;
        }
        EXPECT_EQ(smeared, 0) << ship.name << ": faces blending two colours";
        EXPECT_EQ(tooDark, 0) << ship.name << ": faces too dark to read as paint";
        EXPECT_EQ(tooBright, 0) << ship.name << ": faces bright enough to bloom";
    }
}

TEST(ShipModelTest, HoverShadowFadesFromADarkMiddleToAClearEdge) {
    const Mesh shadow = hoverShadowMesh(4, 6, {0.2f, 0.8f, 1, 1});
    ASSERT_TRUE(shadow.isValid());
    EXPECT_NEAR(shadow.boundsMax().x, 2, 1e-4f);
    EXPECT_NEAR(shadow.boundsMax().z, 3, 1e-4f);
    for (std::size_t i = 0; i < shadow.positions.size(); ++i) {
        const Vec3 p = shadow.positions[i];
        // Scales the ellipse to a unit circle by the half width 2 and half length 3: the middle
        // gives 0, (2, 0, 0) gives 1 and (1, 0, 1.5) about 0.71. Points between middle and rim are
        // left unchecked.
        const float out = std::hypot(p.x / 2, p.z / 3);
        if (out < 1e-4f) {
            EXPECT_GT(shadow.colors[i].a, 0.5f) << "dark under the ship";
        } else if (out > 0.999f) {
            EXPECT_EQ(shadow.colors[i].a, 0) << "no edge to see";
        }
    }
    for (std::size_t i = 0; i < shadow.indices.size(); i += 3) {
        const Vec3 a = shadow.positions[shadow.indices[i]], b = shadow.positions[shadow.indices[i + 1]];
        const Vec3 c = shadow.positions[shadow.indices[i + 2]];
        // The y part of the edge product follows the winding order, so a flipped triangle gives a
        // negative value and one with no area seen from above gives 0; both fail.
        EXPECT_GT(cross(b - a, c - a).y, 0) << "faces up, towards the cameras";
    }
}

} // namespace
} // namespace hr
