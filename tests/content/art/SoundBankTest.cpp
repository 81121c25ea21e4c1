/*
 * Checks the clips that SoundBank makes, straight from their samples: that the catalogue's names
 * are all found, that a second build gives identical samples, and that levels, lengths and ends
 * suit their use. The bank is one shared instance for the process, so the tests here may meet it
 * already built; the one that needs a fresh build constructs its own.
 */
#include "content/art/SoundBank.h"
#include "engine/audio/AudioClipLibrary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace hr {
namespace {

// The sum is kept in double because a clip has many small squares to add. An empty clip counts as
// silent and avoids a division by zero.
float rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// The biggest jump between neighbouring samples, used below as the measure for a loop's seam.
// Fewer than two samples give 0.
float largestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(SoundBankTest, EverySoundTheCatalogueNamesIsThere) {
    std::ifstream file(std::string(HOVERRACE_SOURCE_CONTENT_DIR) + "/data/catalogue.json");
    ASSERT_TRUE(file);
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    const SoundBank& bank = SoundBank::instance();
    AudioClipLibrary library;
    bank.addTo(library);
    for (const auto& [field, name] : catalogue.at("soundClips").items()) {
        const auto clip = library.find(name.get<std::string>());
        ASSERT_NE(clip, nullptr) << field << " = " << name;
        // Compares pointers: the library has to hand out the bank's own clip, not a copy of it.
        EXPECT_EQ(clip, bank.find(name.get<std::string>()));
    }
    EXPECT_NE(library.find("EngineHum"), nullptr);
    EXPECT_EQ(bank.find("NoSuchSound"), nullptr);
}

TEST(SoundBankTest, ClipsAreAudibleInRangeAndTheSameOnEveryBuildOnAWorkerThreadOrNot) {
    SoundBank::prepareInBackground(); // the process's bank, unless an earlier test in this process made it
    const SoundBank& bank = SoundBank::instance();
    EXPECT_EQ(&bank, &SoundBank::instance());
    SoundBank::prepareInBackground(); // no second build
    EXPECT_EQ(&bank, &SoundBank::instance());
    // A separate bank made on this thread, so that equal samples show the result does not depend
    // on where or when it was built.
    const SoundBank rebuilt;
    const auto clips = bank.all();
    const auto again = rebuilt.all();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(clips.size(), again.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::vector<float>& samples = clips[i]->samples();
        EXPECT_EQ(samples, again[i]->samples()) << clips[i]->name();
        EXPECT_GT(rms(samples), 0.02f) << clips[i]->name();
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_GE(*low, -1.0f) << clips[i]->name();
        EXPECT_LE(*high, 1.0f) << clips[i]->name();
    }
}

TEST(SoundBankTest, LoopsRepeatWithoutAClickAndEffectsAreShort) {
    const SoundBank& bank = SoundBank::instance();
    const struct {
        std::shared_ptr<const AudioClip> clip;
        bool loops;
        float shortest, longest; // seconds
    } cases[] = {
        {bank.engineHum(), true, 0.5f, 2},        {bank.mainMenuMusic(), true, 4, 20},
        {bank.raceMusic(), true, 4, 20},          {bank.levelCompleteMusic(), true, 2, 20},
        {bank.levelFailedMusic(), true, 2, 20},   {bank.checkpoint(), false, 0.1f, 1},
        {bank.coin(), false, 0.1f, 1},            {bank.click(), false, 0.01f, 0.2f},
    };
    for (const auto& c : cases) {
        const std::vector<float>& samples = c.clip->samples();
        EXPECT_GE(c.clip->length(), c.shortest) << c.clip->name();
        EXPECT_LE(c.clip->length(), c.longest) << c.clip->name();
        // When a loop starts over, the last sample is followed by the first. If the largest step
        // inside the clip is 0.2, a seam of 0.15 passes and one of 0.3 would stand out as a click.
        const float seam = std::fabs(samples.front() - samples.back());
        if (c.loops) {
            EXPECT_LE(seam, largestStep(samples)) << c.clip->name() << ": the jump from end to start is no bigger than any inside";
        } else {
            // An effect simply stops, so only its last sample matters: it has to be close to
            // silence.
            EXPECT_LT(std::fabs(samples.back()), 0.02f) << c.clip->name() << " has faded out by its end";
        }
    }
}

} // namespace
} // namespace hr
