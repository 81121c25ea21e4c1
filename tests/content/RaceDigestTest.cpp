// The determinism digest: one fixed race, the pose of every ship every second, hashed and compared
// with the committed digest. A change that alters every run the same way (so two runs still agree)
// shows up here; changing the digest is a deliberate act, done with `make race-digest`.
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/vehicles/AiShip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kFramesPerSample = 60;
constexpr int kLongestRaceFrames = 60 * 60 * 15;
constexpr int kLevel = 2; // three laps, six ships: the race the benchmark times
constexpr std::uint64_t kSeed = 1;
constexpr const char* kRegenerate =
    "If the change to the race is deliberate, regenerate the digest with `make race-digest` and say so in "
    "the commit message.";

std::filesystem::path digestFile() { return std::filesystem::path(HOVERRACE_TESTS_DIR) / "content" / "race.digest"; }

// FNV-1a over the exact bits, so a difference in the last place of any coordinate counts.
class PoseHash {
public:
    void add(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ = (hash_ ^ ((bits >> shift) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(Quat q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Sample {
    int frame = 0;
    int ships = 0;
    std::uint64_t hash = 0;

    std::string line() const {
        char text[64];
        std::snprintf(text, sizeof text, "%d %d %016llx", frame, ships, static_cast<unsigned long long>(hash));
        return text;
    }
};

Sample sampleShips(Engine& engine, int frame) {
    Sample sample{frame, 0, 0};
    PoseHash hash;
    // Every ship carries an AiShip (the player's as its autopilot); scene order is fixed.
    for (const AiShip* ship : engine.scenes().findComponents<AiShip>(true)) {
        const Node& node = ship->node();
        hash.add(node.position());
        hash.add(node.rotation());
        ++sample.ships;
    }
    sample.hash = hash.value();
    return sample;
}

std::vector<std::string> raceDigest() {
    EngineOptions options;
    options.seed = kSeed;
    Engine engine(options);
    engine.setFramesSeen(false); // raced as the headless game races it
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    RaceSession session(engine, RaceSetup{1, kLevel, 1, true, true});
    EXPECT_TRUE(session.start());
    std::vector<std::string> lines;
    int frame = 0;
    for (; frame < kLongestRaceFrames && !session.atResult(); ++frame) {
        if (frame % kFramesPerSample == 0) lines.push_back(sampleShips(engine, frame).line());
        session.frame(kFrameTime);
    }
    const RaceOutcome outcome = session.outcome();
    lines.push_back("end " + std::to_string(frame) + " position " + std::to_string(outcome.position) + " time " +
                    outcome.time);
    return lines;
}

std::vector<std::string> readDigest() {
    std::vector<std::string> lines;
    std::ifstream in(digestFile());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    }
    return lines;
}

void writeDigest(const std::vector<std::string>& lines) {
    std::ofstream out(digestFile());
    out << "# The poses of every ship every " << kFramesPerSample << " frames of region 1, level " << kLevel
        << ", seed " << kSeed << ", on the autopilot: frame, ships, FNV-1a hash of their poses' bits.\n"
        << "# Regenerate only for a deliberate change to races: make race-digest\n";
    for (const std::string& line : lines) out << line << '\n';
}

TEST(RaceDigestTest, TheFixedRaceMatchesTheCommittedDigest) {
    const std::vector<std::string> actual = raceDigest();
    if (std::getenv("HOVERRACE_WRITE_DIGEST")) {
        writeDigest(actual);
        GTEST_SKIP() << "wrote " << digestFile() << "; commit it with the change that altered the race";
    }
    const std::vector<std::string> expected = readDigest();
    ASSERT_FALSE(expected.empty()) << "no digest at " << digestFile() << ". " << kRegenerate;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "the race first differs from the committed digest at entry " << i + 1
                                          << " (frame, ships, hash of their poses). " << kRegenerate;
    }
    ASSERT_EQ(actual.size(), expected.size()) << "the race lasts a different number of frames. " << kRegenerate;
}

} // namespace
} // namespace hr
