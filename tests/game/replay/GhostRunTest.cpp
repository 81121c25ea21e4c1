/*
 * Encodes a made-up run, decodes it and measures the loss, then damages encoded bytes to see that
 * loading refuses them with a reason. One generator supplies the runs, so the size, accuracy,
 * damage and saving tests all work on the same kind of movement. Decoding reports through an error
 * string, while loading from disk turns a bad file into a single log line and an empty result. A
 * file that does not exist gives the empty result without a line.
 */
#include "game/replay/GhostRun.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace hr {
namespace {

// Three laps' worth of a ship weaving along at 60–90 m/s, banking and climbing, with one jump
// back to a checkpoint (too far for a centimetre step) in the middle.
GhostRun weavingRun(std::size_t poses) {
    GhostRun run;
    run.ship = 3;
    run.raceSeconds = 93.27f;
    Vec3 at{-210.5f, 3, 44.25f};
    for (std::size_t i = 0; i < poses; ++i) {
        const float t = static_cast<float>(i) * GhostRun::kInterval;
        const float heading = 40 * std::sin(t * 0.3f) + t * 12;
        const Quat rotation = fromEuler(5 * std::sin(t), heading, 20 * std::cos(t * 0.7f));
        // The step is 6 to 9 m per pose; at ten poses a second that makes the 60 to 90 m/s.
        at = at + forwardAxis(rotation) * (7.5f + 1.5f * std::sin(t * 0.2f));
        // The position itself is replaced, so later poses go on from the new place: with 900
        // poses, number 450 jumps and 451 moves on from there.
        if (i == poses / 2) at = {12, 8, -380}; // a respawn far behind
        run.poses.push_back({at, rotation});
    }
    return run;
}

TEST(GhostRunTest, ARunComesBackWithinACentimetreAndAFractionOfADegreeInAFewKilobytes) {
    const GhostRun run = weavingRun(900); // a 90-second race
    const std::string bytes = run.encode();
    // The limit allows about 11 bytes a pose (10240 / 900); seven plain floats would take 28.
    EXPECT_LT(bytes.size(), 10u * 1024) << "a 90 s run should take a few kB";

    std::string error;
    const std::optional<GhostRun> back = GhostRun::decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ship, 3);
    EXPECT_EQ(back->raceSeconds, run.raceSeconds);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    float worstDistance = 0, worstAngle = 0;
    for (std::size_t i = 0; i < run.poses.size(); ++i) {
        // Each pose is compared with its original and not with the one before, so rounding that
        // builds up from step to step would show in the later poses.
        worstDistance = std::max(worstDistance, distance(back->poses[i].position, run.poses[i].position));
        worstAngle = std::max(worstAngle, angleBetween(back->poses[i].rotation, run.poses[i].rotation));
    }
    EXPECT_LT(worstDistance, 0.01f) << "centimetre steps must not add up over the run";
    EXPECT_LT(worstAngle, 0.5f);
}

TEST(GhostRunTest, APoseBetweenSamplesIsInterpolatedAndTheLastOneHoldsAfterTheEnd) {
    GhostRun run;
    run.poses = {{{0, 0, 0}, fromHeading(0)}, {{0, 0, 10}, fromHeading(90)}};
    // The two poses are 0.1 s apart, so 0.05 lies halfway: z 5 between 0 and 10, heading 45
    // between 0 and 90. Times outside the run hold the nearest end, the first pose for -1 and the
    // last for 7.
    EXPECT_NEAR(run.poseAt(0.05f).position.z, 5, 1e-4f);
    EXPECT_NEAR(heading(run.poseAt(0.05f).rotation), 45, 0.01f);
    EXPECT_EQ(run.poseAt(7).position, (Vec3{0, 0, 10}));
    EXPECT_EQ(run.poseAt(-1).position, (Vec3{0, 0, 0}));
}

// The damage edits the encoded bytes in place; the reason is a piece of text that the log line
// must contain.
struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
};

class DamagedGhostTest : public ::testing::TestWithParam<DamageCase> {};

// A damaged file is ignored with one log line naming it and what is wrong; nothing is made of it.
TEST_P(DamagedGhostTest, IsIgnoredWithALogLine) {
    const DamageCase& c = GetParam();
    std::string bytes = weavingRun(50).encode();
    c.damage(bytes);
    TempDir dir;
    const std::filesystem::path file = dir.path / "R1L1.ghost";
    std::ofstream(file, std::ios::binary) << bytes;
    LogCapture log;
    EXPECT_FALSE(GhostRun::load(file)) << c.name;
    // Lines of every level count here, so a second message of any kind fails the case.
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_TRUE(log.contains("R1L1.ghost")) << c.name;
    EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.lines()[0].text;
}

// The reasons also fix the order of the checks. A changed version byte would upset the checksum
// too, yet the version must be the one reported; the half file keeps its start intact, so it gets
// as far as the checksum.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedGhostTest,
    ::testing::Values(DamageCase{"empty", [](std::string& b) { b.clear(); }, "not a ghost file"},
                      DamageCase{"another kind of file", [](std::string& b) { b = "{\"level\": 1}"; }, "not a ghost file"},
                      DamageCase{"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "checksum"},
                      DamageCase{"one byte changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
                      DamageCase{"a later version", [](std::string& b) { b[4] = 2; }, "version 2"},
                      DamageCase{"a race time that is no number", [](std::string& b) {
                                     // Patching the bytes would only trip the checksum, so the run
                                     // is encoded afresh with the bad time to reach the check on
                                     // the header's values.
                                     GhostRun run = weavingRun(50);
                                     run.raceSeconds = std::numeric_limits<float>::quiet_NaN();
                                     b = run.encode(); // whole, its checksum right
                                 }, "header is out of range"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "cut short"
        // becomes "cut_short". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(GhostRunTest, NoFileIsNoGhostAndNoComplaint) {
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(GhostRun::load(dir.path / "R1L4.ghost"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(GhostRunTest, SavingReplacesTheOldRunWhole) {
    TempDir dir;
    // The test does not create the "ghosts" folder, so saving has to.
    const std::filesystem::path file = dir.path / "ghosts" / "R2L1.ghost";
    ASSERT_TRUE(weavingRun(30).save(file));
    // The second run is shorter, 20 poses against 30, so remains of the first would show in the
    // reloaded file.
    GhostRun faster = weavingRun(20);
    faster.raceSeconds = 61.5f;
    ASSERT_TRUE(faster.save(file));
    const std::optional<GhostRun> saved = GhostRun::load(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->raceSeconds, 61.5f);
    EXPECT_EQ(saved->poses.size(), 20u);
    // No file with the added ".new" ending may be left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

} // namespace
} // namespace hr
