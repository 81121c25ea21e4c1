/*
 * Plays generated tones through the engine and measures the sound that OpenAL mixes. In the
 * loopback tests each engine frame is followed by one rendered block, so time passes only as fast
 * as listen() asks and the results don't hang on a sound card. The measurements are loudness,
 * pitch by zero crossings, and peak. The last two tests open the backend for a real device instead
 * and check what is chosen when a machine has no sound.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <vector>

namespace hr {
namespace {

constexpr int kClipRate = 22050;
constexpr float kFrame = 1.0f / 60.0f;
// Sample frames mixed per engine frame, so that sound and game time advance together; a rate of
// 48000 would give 800.
constexpr int kFramesPerStep = OpenAlDevice::kLoopbackRate / 60;

// The sine starts at phase zero, so equal tones that start together add up in phase. The sample
// count is cut to a whole number: 0.1 s gives 2205 samples.
std::shared_ptr<const AudioClip> tone(float seconds, float frequency = 440, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kClipRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(2 * kPi * frequency * static_cast<float>(i) / kClipRate);
    }
    return std::make_shared<const AudioClip>("Tone", kClipRate, std::move(samples));
}

// What the loopback device mixed over some frames: the left channel's loudness and pitch, and the
// largest sample of either channel.
struct Heard {
    float rms = 0;
    // A tone crosses zero twice per cycle, so 300 Hz heard for ten frames, a sixth of a second,
    // gives about 100.
    int zeroCrossings = 0;
    float peak = 0;
};

// An engine whose sound goes to a loopback device, mixed one frame's worth at a time.
class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = OpenAlBackend::open(SoundDevice::Loopback);
        if (!opened) GTEST_SKIP() << "OpenAL has no loopback device here";
        // The plain pointer is taken before the move, which leaves the local one empty. The engine
        // owns the backend from then on, and the tests reach it through this pointer for rendering
        // and voice counts.
        backend = opened.get();
        engine.setAudioBackend(std::move(opened));
    }

    AudioSource& speaker(std::shared_ptr<const AudioClip> clip) {
        AudioSource& source = scene.createRoot("Speaker").addComponent<AudioSource>();
        source.playOnAwake = false;
        source.setClip(std::move(clip));
        return source;
    }

    // Runs frames, mixing each one's sound; measures the last `measured` of them.
    Heard listen(int frames, int measured) {
        // The caller must keep `measured` between 1 and `frames`, as the mean below divides by it.
        // Frames before the measured ones are still mixed, which gives a change of volume, pitch
        // or state time to settle.
        Heard heard;
        double sum = 0;
        float previous = 0;
        std::vector<float> stereo(static_cast<std::size_t>(kFramesPerStep) * 2);
        for (int f = 0; f < frames; ++f) {
            engine.frame(kFrame);
            backend->renderLoopback(stereo);
            if (f < frames - measured) continue;
            for (const float sample : stereo) heard.peak = std::max(heard.peak, std::fabs(sample));
            // Samples are interleaved left, right, so a step of two reads the left channel alone.
            for (std::size_t i = 0; i < stereo.size(); i += 2) {
                sum += stereo[i] * stereo[i];
                if ((stereo[i] >= 0) != (previous >= 0)) ++heard.zeroCrossings;
                previous = stereo[i];
            }
        }
        heard.rms = static_cast<float>(std::sqrt(sum / (measured * kFramesPerStep)));
        return heard;
    }

    Engine engine;
    // Must stay declared after the engine, because members are initialised in order and this one
    // is made from it.
    Scene& scene = engine.scenes().createEmpty("Sound");
    OpenAlBackend* backend = nullptr;
};

TEST_F(OpenAlBackendTest, SourcesSoundAtTheirVolumeUntilMutedOrStopped) {
    AudioSource& source = speaker(tone(2));
    EXPECT_LT(listen(5, 5).rms, 1e-4f) << "nothing plays yet";
    source.play();
    const float full = listen(10, 5).rms;
    EXPECT_GT(full, 0.05f);
    source.volume = 0.25f;
    // Compared as a ratio to the full loudness, so the check doesn't depend on the gain the mix
    // applies to a single source.
    EXPECT_NEAR(listen(10, 5).rms / full, 0.25f, 0.05f);
    source.mute = true;
    EXPECT_LT(listen(10, 5).rms, 1e-3f);
    source.mute = false;
    EXPECT_GT(listen(10, 5).rms, 0.01f) << "unmuted, it carries on";
    source.stop();
    EXPECT_LT(listen(10, 5).rms, 1e-3f);
}

TEST_F(OpenAlBackendTest, PitchRaisesTheToneAndZeroHoldsIt) {
    AudioSource& source = speaker(tone(3, 300));
    source.loop = true;
    source.play();
    const int normal = listen(20, 10).zeroCrossings;
    source.pitch = 2;
    const int raised = listen(20, 10).zeroCrossings;
    EXPECT_NEAR(static_cast<float>(raised) / static_cast<float>(normal), 2.0f, 0.15f);
    source.pitch = 0;
    EXPECT_LT(listen(10, 5).rms, 1e-3f) << "held where it is";
    // Pitch zero is a hold and not a stop: the source is silent but still counts as playing.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(OpenAlBackendTest, ClipsEndOrLoopAndOneShotsPlayOnTop) {
    AudioSource& once = speaker(tone(0.1f));
    once.play();
    EXPECT_LT(listen(30, 10).rms, 1e-3f) << "a 0.1 s clip is over after half a second";
    AudioSource& looping = speaker(tone(0.1f));
    looping.loop = true;
    looping.play();
    EXPECT_GT(listen(30, 10).rms, 0.05f);
    // Silenced first, so that the loudness measured next can come only from the one-shot.
    looping.stop();

    once.playOneShot(tone(1, 600), 1);
    EXPECT_GT(listen(5, 3).rms, 0.05f) << "a one-shot with no clip playing";
    once.mute = true;
    EXPECT_LT(listen(5, 3).rms, 1e-3f) << "muting a source mutes its one-shots";
}

TEST_F(OpenAlBackendTest, TheMixStaysUnderFullScale) {
    AudioSource& one = speaker(tone(2, 220, 1));
    one.loop = true;
    one.play();
    const Heard alone = listen(30, 10);
    EXPECT_LT(alone.peak, 0.6f) << "one full-scale clip at full volume leaves headroom";
    EXPECT_GT(alone.peak, 0.2f);
    // Twelve full-scale clips in phase add up to twelve times full scale before the limiter.
    for (int i = 0; i < 11; ++i) {
        // The first tone is half a second ahead by now, which at 220 Hz is exactly 110 cycles, so
        // the newcomers join it in phase. The 2 s clip holds 440 whole cycles, so looping doesn't
        // break the phase either.
        AudioSource& source = speaker(tone(2, 220, 1));
        source.loop = true;
        source.play();
    }
    // Measures from the very first frame, so the limiter is also held to its ceiling at the moment
    // the crowd comes in.
    const Heard crowd = listen(60, 60);
    // Pressed down to full scale, give or take the limiter's last bit of float rounding.
    EXPECT_LE(crowd.peak, 1.0f + 1e-6f) << "nothing clips: " << std::setprecision(9) << crowd.peak;
    EXPECT_GT(crowd.peak, alone.peak) << "the crowd is still louder than one";
}

TEST_F(OpenAlBackendTest, ADestroyedSourceFallsSilent) {
    AudioSource& source = speaker(tone(2));
    source.loop = true;
    source.play();
    source.playOneShot(tone(2, 500), 1);
    EXPECT_GT(listen(5, 3).rms, 0.05f);
    // The looping clip and the one-shot each take a voice, and destroying the node has to release
    // both.
    EXPECT_EQ(backend->voicesPlaying(), 2);
    source.node().destroy();
    EXPECT_LT(listen(5, 3).rms, 1e-3f);
    EXPECT_EQ(backend->voicesPlaying(), 0);
}

TEST(OpenAlSystemDeviceTest, OpensEvenWithoutASoundCard) {
    // With no card or sound server this lands on OpenAL's null output or an idle loopback device.
    auto backend = OpenAlBackend::open(SoundDevice::System);
    ASSERT_NE(backend, nullptr);
    Engine engine;
    AudioSource& source = engine.scenes().createEmpty("S").createRoot("Speaker").addComponent<AudioSource>();
    source.playOnAwake = false;
    source.setClip(tone(0.5f));
    engine.setAudioBackend(std::move(backend));
    source.play();
    engine.runFrames(3);
    EXPECT_TRUE(source.isPlaying());
}

TEST(OpenAlSystemDeviceTest, AMachineWithoutSoundStartsNoOpenAlWhenOnlyHeardSoundIsWanted) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    // No sound server to be found: no address, and a runtime folder with no server's socket in it.
    const std::filesystem::path runtime = std::filesystem::temp_directory_path() / "hoverrace-no-sound-server";
    std::filesystem::create_directories(runtime);
    // The environment has to be arranged before the backend is opened below, since the test relies
    // on that attempt finding no server.
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(OpenAlBackend::open(SoundDevice::Heard), nullptr);
    Engine engine;
    // The null result is passed on as it is: the engine must accept it and keep a backend that
    // reports itself as not audible.
    engine.setAudioBackend(OpenAlBackend::open(SoundDevice::Heard));
    EXPECT_FALSE(engine.audio().audible()) << "the engine plays on its silent backend";
}

} // namespace
} // namespace hr
