/*
 * Composes short clips from tones: each function fills a buffer, filters it where needed, scales
 * it to a chosen peak and turns it into a named clip. Scaling comes last because mixing and
 * filtering both change the peak.
 */
#include "content/art/SoundEffects.h"

#include "content/art/Synth.h"

namespace hr {
namespace {

// Frequencies must stay below half this rate, 11025 Hz, to be represented.
constexpr int kSampleRate = 22050;

Tone chimeNote(float start, float duration, int midiNote, Wave wave, float amplitude) {
    Tone tone;
    tone.start = start;
    tone.duration = duration;
    tone.frequency = noteFrequency(midiNote);
    tone.wave = wave;
    tone.amplitude = amplitude;
    // The decay lasts as long as the note, so it fades throughout instead of settling; the 0.12 s
    // release then rings on beyond `duration`, and the buffer needs room for it.
    tone.envelope = {0.004f, duration, 0.25f, 0.12f};
    return tone;
}

} // namespace

std::shared_ptr<const AudioClip> synthesiseEngineHum() {
    // Whole-hertz partials over exactly one second meet their own start at the end: a seamless loop.
    SynthBuffer hum(kSampleRate, 1.0f, true, 11);
    constexpr float kBase = 60;
    const float partials[] = {1.0f, 0.55f, 0.35f, 0.22f, 0.12f, 0.08f};
    for (int n = 0; n < 6; ++n) {
        Tone partial;
        partial.duration = 1.0f;
        partial.frequency = kBase * static_cast<float>(n + 1);
        partial.wave = n == 1 ? Wave::Saw : Wave::Sine;
        partial.amplitude = partials[n];
        // No attack, decay or release and full sustain keep the level constant, so the loop has no
        // dip at its seam.
        partial.envelope = {0, 0, 1, 0};
        hum.add(partial);
    }
    Tone whine;
    whine.duration = 1.0f;
    // Eight times the base and a whole number of hertz, so the whine also closes its cycle after
    // one second.
    whine.frequency = 480;
    whine.wave = Wave::Triangle;
    whine.amplitude = 0.06f;
    whine.envelope = {0, 0, 1, 0};
    hum.add(whine);
    hum.lowPass(1800);
    hum.normalize(0.6f);
    return hum.toClip("EngineHum");
}

std::shared_ptr<const AudioClip> synthesiseCheckpoint() {
    SynthBuffer chime(kSampleRate, 0.55f, false, 12);
    chime.add(chimeNote(0.00f, 0.10f, 88, Wave::Triangle, 0.6f)); // E6
    // Twelve semitones above the note before it, a quiet octave that brightens the chime; the
    // second pair does the same.
    chime.add(chimeNote(0.00f, 0.10f, 100, Wave::Sine, 0.15f));
    chime.add(chimeNote(0.09f, 0.30f, 93, Wave::Triangle, 0.7f)); // A6
    chime.add(chimeNote(0.09f, 0.30f, 105, Wave::Sine, 0.18f));
    chime.normalize(0.8f);
    return chime.toClip("CheckPoint");
}

std::shared_ptr<const AudioClip> synthesiseCoin() {
    SynthBuffer coin(kSampleRate, 0.40f, false, 13);
    coin.add(chimeNote(0.00f, 0.06f, 83, Wave::Square, 0.35f)); // B5
    // Ends at 0.06 + 0.20 + 0.12 = 0.38 s, inside the 0.40 s buffer, so the tail is not cut.
    coin.add(chimeNote(0.06f, 0.20f, 88, Wave::Square, 0.35f)); // E6
    coin.lowPass(6000);
    coin.normalize(0.7f);
    return coin.toClip("CoinCollection");
}

std::shared_ptr<const AudioClip> synthesiseClick() {
    SynthBuffer click(kSampleRate, 0.05f, false, 14);
    Tone tick;
    tick.duration = 0.004f;
    tick.frequency = 1900;
    tick.endFrequency = 900;
    tick.amplitude = 0.8f;
    tick.envelope = {0.001f, 0.004f, 0.3f, 0.025f};
    click.add(tick);
    // Copying `tick` keeps its duration and glide, but noise ignores the phase, so only the wave,
    // level and envelope shape this layer.
    Tone snap = tick;
    snap.wave = Wave::BrightNoise;
    snap.amplitude = 0.5f;
    snap.envelope = {0.0005f, 0.002f, 0.1f, 0.008f};
    click.add(snap);
    click.normalize(0.6f);
    return click.toClip("ButtonClick");
}

} // namespace hr
