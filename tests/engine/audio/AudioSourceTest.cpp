/*
 * Checks how AudioSource keeps its playback time, its one-shots and its volume, and what it tells
 * the audio backend. Most tests need no sound device: they make a source with a generated clip,
 * run a number of fixed frames and compare the source's time with the seconds those frames add up
 * to. The last test installs a backend that writes down its calls, then takes it out again.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 600 samples a second a frame of 1/60 s covers 10 samples, so a 0.5 s clip has 300 samples and
// lasts 30 frames.
constexpr int kRate = 600;

std::shared_ptr<const AudioClip> clipOf(float seconds, std::string name = "Clip") {
    return std::make_shared<const AudioClip>(std::move(name), kRate,
                                             std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.25f));
}

struct AudioSourceTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");

    // Each call makes a new root node, so one test can have several independent sources. Without a
    // clip the source stays unassigned.
    AudioSource& source(std::shared_ptr<const AudioClip> clip = nullptr, bool playOnAwake = false) {
        auto& added = scene.createRoot("Speaker").addComponent<AudioSource>();
        added.playOnAwake = playOnAwake;
        added.setClip(std::move(clip));
        return added;
    }
    void frames(int count) { engine.runFrames(count, kFrame); }
};

// The length in frames is 0.5 × 60 / pitch, for example 15 at pitch 2. The checks sit two frames
// before and two after the end, so rounding in the summed frame times cannot tip them.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthOverPitch) {
    const struct {
        float pitch;
        int endFrame; // of a 0.5 s clip at 60 frames a second
    } cases[] = {{1, 30}, {2, 15}, {0.5f, 60}};
    for (const auto& c : cases) {
        AudioSource& speaker = source(clipOf(0.5f));
        speaker.pitch = c.pitch;
        speaker.play();
        frames(c.endFrame - 2);
        EXPECT_TRUE(speaker.isPlaying()) << "pitch " << c.pitch;
        frames(4);
        EXPECT_FALSE(speaker.isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(speaker.time(), 0);
    }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& music = source(clipOf(0.5f, "Music"));
    music.loop = true;
    music.play();
    frames(100); // 1.667 s: three times round and a third
    EXPECT_TRUE(music.isPlaying());
    // 100 frames are 1.667 s; less three rounds of 0.5 s, the time stands at about 0.167 s.
    EXPECT_NEAR(music.time(), 100 * kFrame - 1.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeWhileTheGameIsFrozen) {
    AudioSource& music = source(clipOf(0.5f, "Music"));
    music.play();
    engine.time().setTimeScale(0);
    frames(15);
    // 15 frames of 1/60 s are 0.25 s of real time, though the game's own clock stood still.
    EXPECT_NEAR(music.time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndEnd) {
    AudioSource& music = source(clipOf(1, "Music"));
    music.loop = true;
    music.play();
    music.playOneShot(clipOf(0.25f, "Click"));
    music.playOneShot(clipOf(0.5f, "Coin"), 0.5f);
    EXPECT_EQ(music.oneShotCount(), 2);
    // The click lasts 15 frames and the coin 30, so after 20 frames one is left, and after 35
    // none.
    frames(20);
    EXPECT_EQ(music.oneShotCount(), 1) << "the click is over";
    frames(15);
    EXPECT_EQ(music.oneShotCount(), 0);
    EXPECT_TRUE(music.isPlaying()) << "the music carried on";

    AudioSource& idle = source();
    idle.playOneShot(clipOf(0.25f));
    EXPECT_FALSE(idle.isPlaying()) << "a one-shot is not the source's clip";
    // No frame runs in this loop, so none of the one-shots can end and the count has to stop at
    // the limit.
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) idle.playOneShot(clipOf(0.25f));
    EXPECT_EQ(idle.oneShotCount(), AudioSource::kMaxOneShots);
    idle.stop();
    EXPECT_EQ(idle.oneShotCount(), 0) << "stopping a source silences its one-shots";
}

TEST_F(AudioSourceTest, MuteSilencesWithoutHoldingPlayback) {
    AudioSource& engineSound = source(clipOf(1));
    engineSound.volume = 0.6f;
    engineSound.play();
    engineSound.mute = true;
    // Mute acts on the effective volume and leaves volume alone, which is why 0.6 comes back when
    // it is lifted.
    EXPECT_EQ(engineSound.effectiveVolume(), 0);
    frames(30);
    EXPECT_TRUE(engineSound.isPlaying());
    EXPECT_NEAR(engineSound.time(), 0.5f, 1e-4f);
    engineSound.mute = false;
    EXPECT_FLOAT_EQ(engineSound.effectiveVolume(), 0.6f);
    engineSound.volume = 3;
    // The effective volume is capped at 1, even with volume set to 3.
    EXPECT_EQ(engineSound.effectiveVolume(), 1);
}

// Three places a plain search of the active scene's roots could miss: a node kept across loads, an
// inactive node and a child node.
TEST_F(AudioSourceTest, EverySourceCanBeFoundToMuteIt) {
    AudioSource& music = scene.createRoot("MySoundManager").addComponent<AudioSource>();
    engine.scenes().keepAcrossLoads(music.node());
    AudioSource& hidden = source();
    hidden.node().setActive(false);
    Node& ship = scene.createRoot("Ship");
    AudioSource& nested = ship.addChild("Engine").addComponent<AudioSource>();

    const std::vector<AudioSource*> all = allAudioSources(engine);
    EXPECT_EQ(all.size(), 3u);
    for (AudioSource* each : all) each->mute = true;
    EXPECT_TRUE(music.mute && hidden.mute && nested.mute);
}

TEST_F(AudioSourceTest, ActivationPlaysOnAwakeAndDeactivationStops) {
    AudioSource& speaker = source(clipOf(1), true);
    Node& node = speaker.node();
    // Switching off and on gives an activation that comes after the clip and the flag were set.
    node.setActive(false);
    node.setActive(true);
    EXPECT_TRUE(speaker.isPlaying());
    node.setActive(false);
    EXPECT_FALSE(speaker.isPlaying());

    speaker.playOnAwake = false;
    node.setActive(true);
    EXPECT_FALSE(speaker.isPlaying());
    speaker.play();
    speaker.setClip(clipOf(2, "Other"));
    EXPECT_FALSE(speaker.isPlaying()) << "a new clip stops the old one";
}

// 12 frames bring the time to 0.2 s, the 30 paused ones add nothing, and 6 more make 0.3 s.
TEST_F(AudioSourceTest, PauseHoldsThePlaybackTime) {
    AudioSource& speaker = source(clipOf(1));
    speaker.play();
    frames(12);
    speaker.pause();
    frames(30);
    EXPECT_TRUE(speaker.isPaused());
    EXPECT_NEAR(speaker.time(), 0.2f, 1e-4f);
    speaker.unPause();
    frames(6);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_NEAR(speaker.time(), 0.3f, 1e-4f);
    speaker.play();
    EXPECT_EQ(speaker.time(), 0) << "play starts from the beginning";
}

TEST_F(AudioSourceTest, MissingOrBrokenClipsPlayNothing) {
    LogCapture log;
    AudioSource& speaker = source();
    speaker.play();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(log.lines().empty()) << "an unassigned clip is skipped quietly";

    // A clip without samples, unlike no clip at all, is reported by its name.
    speaker.setClip(std::make_shared<const AudioClip>("Empty", kRate, std::vector<float>{}));
    speaker.play();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(log.contains("Empty"));

    // A rate of 0 cannot be divided by, so the clip reports a length of 0.
    const AudioClip broken("Broken", 0, std::vector<float>(100, 0.5f));
    EXPECT_EQ(broken.length(), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// Writes what the sources ask of the backend, to check the seam a device backend sits behind.
class RecordingBackend : public AudioBackend {
public:
    // The list belongs to the test, so it can still be read after the backend is uninstalled and
    // destroyed.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void play(const AudioSource& s) override { note("play " + s.clip()->name()); }
    void pause(const AudioSource&) override { note("pause"); }
    void stop(const AudioSource&) override { note("stop"); }
    void update(const AudioSource& s) override {
        // The update in which a clip runs out gets its own text, so its end shows up in the list.
        note(s.isPlaying() ? "update" : "update ended");
        lastVolume = s.effectiveVolume();
    }
    void playOneShot(const AudioSource&, const std::shared_ptr<const AudioClip>& clip, float scale) override {
        // to_string gives "0.500000", cut here to "0.5".
        note("oneShot " + clip->name() + " " + std::to_string(scale).substr(0, 3));
    }
    void release(const AudioSource&) override { note("release"); }
    // Counted instead of noted: a line in every frame would come between the updates and keep them
    // from folding.
    void updateListener(const AudioListener&) override { ++listenerUpdates; }

    float lastVolume = -1;
    int listenerUpdates = 0;

private:
    void note(std::string call) {
        // Folds only neighbours that are equal, so a long run of updates becomes one entry while a
        // later "play Beep" is listed again.
        if (calls_.empty() || calls_.back() != call) calls_.push_back(std::move(call)); // repeats folded
    }
    std::vector<std::string>& calls_;
};

TEST_F(AudioSourceTest, BackendHearsWhatTheSourcesDo) {
    std::vector<std::string> calls;
    auto recording = std::make_unique<RecordingBackend>(calls);
    // Taken before the pointer is moved away; the reference is good until the backend is
    // uninstalled below.
    RecordingBackend& backend = *recording;
    installAudioBackend(engine, std::move(recording));
    scene.createRoot("Camera").addComponent<AudioListener>();

    AudioSource& speaker = source(clipOf(0.25f, "Beep"));
    speaker.play();
    speaker.playOneShot(clipOf(0.1f, "Click"), 0.5f);
    speaker.mute = true;
    // The beep ends after 15 frames, so the 20 cover both the playing updates and the one that
    // ends it.
    frames(20);
    EXPECT_EQ(backend.lastVolume, 0) << "mute reaches the device";
    speaker.play();
    speaker.pause();
    speaker.unPause();
    speaker.stop();
    speaker.node().destroy();
    // Runs a frame after destroy so that the node is gone and the release has reached the backend.
    // With the 20 before, the listener was updated 21 times.
    frames(1);
    EXPECT_EQ(backend.listenerUpdates, 21);
    // Resuming arrives as a second "play Beep", since the backend has no resume call of its own.
    // No frame runs between the later play and the destroy, so no update stands among them.
    const std::vector<std::string> expected = {"play Beep", "oneShot Click 0.5", "update", "update ended", "play Beep",
                                               "pause",     "play Beep",         "stop",   "release"};
    EXPECT_EQ(calls, expected);

    // From here on the reference to the recording backend must not be used.
    uninstallAudioBackend(engine);
    calls.clear();
    source(clipOf(1)).play();
    EXPECT_TRUE(calls.empty()) << "back to the silent backend";
}

} // namespace
} // namespace hr
