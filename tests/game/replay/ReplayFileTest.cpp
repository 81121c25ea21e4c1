/*
 * Writes a recorded race to disk and reads it back, then edits the written JSON to see each kind
 * of damage refused with its own message. One sample race serves both: it must survive exactly,
 * and it is the sound document from which every bad case starts with a single change. Inputs lie
 * in one flat list and each frame points at its share of it, so races are compared frame by frame
 * through those ranges. The bad cases reach into the JSON by position, so a change to the sample's
 * frames or inputs can make them hit the wrong element.
 */
#include "game/replay/ReplayFile.h"

#include "engine/input/KeyNames.h"
#include "engine/input/PadNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace hr {
namespace {

using Kind = RecordedInput::Kind;

RecordedRace sampleRace() {
    RecordedRace race;
    race.region = 2;
    race.level = 3;
    race.ship = 4;
    // Too large for 32 bits, so a reader that narrows the seed would be caught.
    race.seed = 987654321012345ull;
    race.throughMenus = true;
    race.adsMode = "random";
    race.purchasesMode = "ok";
    race.screenWidth = 1280;
    race.screenHeight = 720;
    // One setting of each type; the text holds quotes and a line break, which JSON has to escape.
    race.settings = {{"UnlockedRegion", 2}, {"SideThrust", 1.7f}, {"Name", std::string("a \"quoted\"\nname")}};
    race.inputs = {{Kind::Key, keyIndex("W"), true, {}},
                   {Kind::PointerDown, 1, false, {960.5f, 600.25f}},
                   {Kind::PointerMove, 1, false, {1460.125f, 600.25f}},
                   {Kind::Focus, 0, false, {}},
                   {Kind::ScreenSize, 0, false, {1920, 1080}},
                   {Kind::PointerUp, 1, false, {1460.125f, 600.25f}},
                   {Kind::Paused, 0, true, {}},
                   {Kind::Key, keyIndex("W"), false, {}},
                   {Kind::PadButton, 3, true, {}, static_cast<std::uint8_t>(PadButton::RightTrigger)},
                   {Kind::PadAxis, 3, false, {}, static_cast<std::uint8_t>(PadAxis::LeftX), -0.3752f},
                   {Kind::PadRemove, 3, false, {}}};
    const float step = 1.0f / 60.0f;
    // A frame gives its seconds, its first input, its number of inputs and how many were routed
    // early. The ranges 0-1, 2-4, 5-7 and 8-10 use up the eleven inputs in order. The second and
    // third frames are alike and empty, and uneven lengths such as 0.0213 must come back to the
    // last bit.
    race.frames = {{step, 0, 2, 1}, {step, 0, 0}, {step, 0, 0}, {0.0213f, 2, 3}, {step, 0, 0}, {0.5f, 5, 3}, {step, 8, 3}};
    race.outcome = RecordedOutcome{"Success", 2, "01:12.37"};
    return race;
}

// Frames hold their own inputs; where a frame without input points is of no account.
void expectSameFrames(const RecordedRace& a, const RecordedRace& b) {
    // A failed ASSERT leaves only this helper, not the test that called it. It also stops the loop
    // below from indexing past the shorter list.
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        EXPECT_EQ(a.frames[f].seconds, b.frames[f].seconds) << "frame " << f;
        ASSERT_EQ(a.frames[f].inputCount, b.frames[f].inputCount) << "frame " << f;
        EXPECT_EQ(a.frames[f].routedEarly, b.frames[f].routedEarly) << "frame " << f;
        for (std::uint32_t i = 0; i < a.frames[f].inputCount; ++i) {
            // The index is taken from each race's own frame, so the two flat lists may be laid out
            // differently as long as every frame yields the same inputs.
            const RecordedInput& x = a.inputs[a.frames[f].firstInput + i];
            const RecordedInput& y = b.inputs[b.frames[f].firstInput + i];
            EXPECT_EQ(x.kind, y.kind) << "frame " << f << " input " << i;
            EXPECT_EQ(x.id, y.id) << "frame " << f << " input " << i;
            EXPECT_EQ(x.on, y.on) << "frame " << f << " input " << i;
            EXPECT_EQ(x.position, y.position) << "frame " << f << " input " << i;
            EXPECT_EQ(x.control, y.control) << "frame " << f << " input " << i;
            EXPECT_EQ(x.value, y.value) << "frame " << f << " input " << i;
        }
    }
}

TEST(ReplayFileTest, ARaceComesBackExactly) {
    TempDir dir;
    const RecordedRace race = sampleRace();
    std::string error;
    ASSERT_TRUE(ReplayFile::Write(race, dir.path / "race.replay", error)) << error;
    RecordedRace back;
    ASSERT_TRUE(ReplayFile::Read(dir.path / "race.replay", back, error)) << error;
    EXPECT_EQ(back.gameVersion, ReplayFile::GameVersion());
    EXPECT_EQ(back.region, 2);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.ship, 4);
    EXPECT_EQ(back.seed, race.seed);
    EXPECT_TRUE(back.throughMenus);
    EXPECT_EQ(back.adsMode, "random");
    EXPECT_EQ(back.purchasesMode, "ok");
    EXPECT_EQ(back.screenWidth, 1280);
    EXPECT_EQ(back.screenHeight, 720);
    EXPECT_EQ(back.settings, race.settings) << "ints, floats and texts keep their types";
    EXPECT_EQ(back.outcome, race.outcome);
    expectSameFrames(race, back);
}

// The change is applied to the parsed document; the message is a part of the error text that must
// appear.
struct BadReplayCase {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

class BadReplayTest : public ::testing::TestWithParam<BadReplayCase> {};

TEST_P(BadReplayTest, IsRefusedWithAClearMessage) {
    const BadReplayCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path file = dir.path / "race.replay";
    std::string error;
    ASSERT_TRUE(ReplayFile::Write(sampleRace(), file, error));
    std::ifstream in(file);
    nlohmann::json document = nlohmann::json::parse(in);
    // The reading stream is closed before the same path is opened for writing, since an open file
    // can block that on some systems.
    in.close();
    c.change(document);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // reader below sees the whole file.
    std::ofstream(file, std::ios::trunc) << document.dump();
    RecordedRace race;
    EXPECT_FALSE(ReplayFile::Read(file, race, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    // The error must also name the file, whatever was wrong with it.
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
}

// A JSON row holds a repeat count, the seconds and a list of inputs. Equal empty frames share a
// row: the sample's second and third become one, so its seven frames give six rows and the pad
// inputs, in the last frame, are found at row 5. There, input 0 is the button, with its pad at
// index 1 and its name at index 2, and input 1 is the stick, with its value at index 3.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReplayTest,
    ::testing::Values(
        BadReplayCase{"another game version", [](nlohmann::json& d) { d["game_version"] = "0.0.9"; },
                      "was recorded by Hoverrace 0.0.9; this is Hoverrace"},
        BadReplayCase{"another file format", [](nlohmann::json& d) { d["hoverrace_replay"] = 7; }, "file format 7"},
        BadReplayCase{"not a replay", [](nlohmann::json& d) { d = {{"level", 1}}; }, "is not a replay file"},
        BadReplayCase{"an unknown key", [](nlohmann::json& d) { d["frames"][0][2][0][1] = "Hyper"; }, "unknown key"},
        BadReplayCase{"an unknown pad button", [](nlohmann::json& d) { d["frames"][5][2][0][2] = "Turbo"; }, "unknown pad button"},
        BadReplayCase{"a stick pushed too far", [](nlohmann::json& d) { d["frames"][5][2][1][3] = 3; }, "a pad axis must be"},
        BadReplayCase{"frames past ten hours", [](nlohmann::json& d) { d["frames"][0][0] = 1000000000000LL; }, "a frame count must be"},
        BadReplayCase{"a screen of no size", [](nlohmann::json& d) { d["screen"] = {0, 720}; }, "the screen must be"},
        BadReplayCase{"a pad past any id", [](nlohmann::json& d) { d["frames"][5][2][0][1] = 1e12; }, "a pad must be"},
        BadReplayCase{"a frame too long", [](nlohmann::json& d) { d["frames"][0][1] = 30; }, "is damaged"},
        BadReplayCase{"no race", [](nlohmann::json& d) { d.erase("race"); }, "is damaged"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Spaces are not allowed in a test name, so "no race" runs as "no_race"; the names must
        // also stay distinct after the replacement.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace hr
