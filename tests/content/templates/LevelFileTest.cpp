/*
 * Checks the level reader and the step that turns level files into templates. Level texts are
 * written to real files, because the reader takes a path, and the tests then look at the returned
 * flag and the error text, or at the template registry and the log. The shipped levels must read
 * and build valid tracks of a bounded length, while a table of faulty texts must fail with a
 * message that names the fault. A last test loads a good and a broken level from one folder to
 * show that the broken one does not hold back the other.
 */
#include "content/Content.h"
#include "content/templates/LevelFile.h"
#include "content/templates/LevelTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include <unistd.h>

namespace hr {
namespace {

// A key with its value and no outer braces, so it can be spliced into a larger object. It is a
// valid 300 by 300 square, which leaves the other part of a case as the reason for its failure.
const char* kTrack = R"("track": {"width": 24, "points": [{"x": 0, "z": 0}, {"x": 300, "z": 0}, {"x": 300, "z": 300}, {"x": 0, "z": 300}]})";

// Returns the full path, so a caller can read the file or take its parent folder. Writing the same
// name again replaces the earlier text.
std::filesystem::path writeLevel(const std::string& name, const std::string& text) {
    // One folder per test process: tests run side by side.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("hoverrace-level-test-{}", ::getpid());
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a reader opens it.
    std::ofstream(file) << text;
    return file;
}

TEST(LevelFileTest, ShippedLevelsReadAndBuildClosedTracks) {
    for (int n = 1; n <= 5; ++n) {
        LevelFile level;
        std::string error;
        const auto file = contentDirectory() / fmt::format("data/levels/L{}.json", n);
        // An assertion and not an expectation: the checks below would be meaningless on a level
        // that was not filled in.
        ASSERT_TRUE(readLevelFile(file, level, error)) << file << ": " << error;
        const TrackGeometry track(level.track);
        EXPECT_TRUE(track.valid()) << n;
        EXPECT_GT(track.length(), 1400) << n;
        EXPECT_LT(track.length(), 4500) << n;
        EXPECT_EQ(level.opponents, 5) << n;
        EXPECT_FALSE(level.boosters.empty()) << n;
        EXPECT_FALSE(level.coins.empty()) << n;
    }
}

// A ring of `count` control points 1 m apart.
std::string manyPoints(int count) {
    std::string points;
    for (int i = 0; i < count; ++i) {
        // Dividing the count by 6.28 gives a radius whose circumference is about that many metres.
        // For 5000 points the radius is about 796 m and the ring about 5000 m long, far below the
        // 50000 m limit, so the number of points is what gets refused.
        const double angle = 6.283185 * i / count;
        // The comma goes before every point but the first, as JSON allows none after the last.
        // Doubled braces are how fmt prints a single one.
        points += fmt::format("{}{{\"x\": {}, \"z\": {}}}", i ? ", " : "", std::cos(angle) * count / 6.28,
                              std::sin(angle) * count / 6.28);
    }
    return points;
}

TEST(LevelFileTest, BadFilesNameWhatIsWrong) {
    struct Case {
        std::string text;
        std::string fragment;
    };
    // Being a std::string, this lets the rows below join it to plain literals with +, which two
    // character pointers cannot do.
    const std::string track = kTrack;
    // Each row pairs a text with a part of the message it must cause. The opponent count
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass, so the range has to be
    // checked before narrowing.
    const std::vector<Case> cases = {
        {"{ nope", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{" + track + "}", "\"name\" must be a text"},
        {R"({"name": "A"})", "\"track\" is missing"},
        {R"({"name": "A", "track": {"points": [{"x": 0, "z": 0}]}})", "at least three control points"},
        {R"({"name": "A", "track": {"points": [{"x": 0}, {"x": 1, "z": 0}, {"x": 2, "z": 2}]}})", "track point 0 needs"},
        {R"({"name": "A", "track": {"width": "wide", "points": []}})", "track: \"width\" must be a number"},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"startDistance": 10, "finishDistance": 0}})", "at least 30 m"},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"coins": [{"lateral": 2}]}})", "coins[0] needs a \"distance\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"boosters": [{"distance": 5, "pads": -1}]}})", "boosters[0]: \"pads\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"opponentThrustMin": 9000, "opponentThrustMax": 8000}})",
         "opponentThrustMin"},
        // Numbers that exhaust memory, stall the physics, wrap round or turn distances into NaN.
        {"{\"name\": \"A\", " + track + R"(, "objects": {"opponents": 100000}})", "objects: \"opponents\" must be a whole number from 0 to 15"},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"opponents": 4294967297}})", "\"opponents\" must be"},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"coins": [{"distance": 5, "count": 1e8}]}})", "coins[0]: \"count\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"boosters": [{"distance": 5, "pads": 10000000}]}})", "boosters[0]: \"pads\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"drones": [{"distance": 1e300}]}})", "drones[0]: \"distance\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"decor": [{"distance": 4, "lateral": 1e30}]}})", "decor[0]: \"lateral\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"finishDistance": 1e300}})", "\"finishDistance\""},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"checkpointSpacing": 10}})", "\"checkpointSpacing\" must be a number from 50"},
        {"{\"name\": \"A\", " + track + R"(, "objects": {"coins": {"distance": 5}}})", "\"coins\" must be a list"},
        {R"({"name": "A", "track": {"width": 1e30, "points": []}})", "track: \"width\" must be a number from 4 to 100"},
        {R"({"name": "A", "track": {"points": [{"x": 0, "z": 0}, {"x": 1e300, "z": 0}, {"x": 2, "z": 2}]}})",
         "track point 1: \"x\""},
        {R"({"name": "A", "track": {"points": [{"x": 0, "z": 0, "bank": 400}, {"x": 1, "z": 0}, {"x": 2, "z": 2}]}})",
         "track point 0: \"bank\""},
        {R"({"name": "A", "track": {"points": [{"x": -40000, "z": 0}, {"x": 40000, "z": 0}, {"x": 0, "z": 40000}]}})",
         "at most 50000 m"},
        {R"({"name": "A", "track": {"points": [)" + manyPoints(5000) + "]}}", "at most 4096"},
    };
    for (const Case& c : cases) {
        // Level and error are new for each row, so text left by an earlier row cannot satisfy the
        // search below.
        LevelFile level;
        std::string error;
        EXPECT_FALSE(readLevelFile(writeLevel("bad.json", c.text), level, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(LevelFileTest, ABrokenLevelIsReportedOnceAndLeftOut) {
    // Both files land in the same folder of this process, so the parent of the second path serves
    // for the two of them.
    writeLevel("L1.json", "{\"name\": \"Fine\", " + std::string(kTrack) + "}");
    const auto folder = writeLevel("L2.json", R"({"name": "Broken", "track": {"points": []}})").parent_path();
    Engine engine;
    // Has to exist before the templates are added, or the error logged there would not be counted.
    LogCapture log;
    addLevelTemplates(engine.templates(), folder, 2, {});
    EXPECT_TRUE(engine.templates().has("Levels/R1/L1"));
    EXPECT_FALSE(engine.templates().has("Levels/R1/L2"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("L2.json")) << "the line names the file";
}

} // namespace
} // namespace hr
