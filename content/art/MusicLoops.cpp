/*
 * Builds four music loops note by note and returns them as audio clips. Each function makes a Song
 * from a tempo, a bar count and a seed, places notes by beat, and ends with finish(), which
 * filters and mixes the parts. Song turns beats into seconds in tone(), so the tunes are written
 * in beats whatever the tempo. Chord tables drive the menu and race loops, while the two result
 * loops list their notes directly.
 */
#include "content/art/MusicLoops.h"

#include "content/art/Synth.h"

#include <array>
#include <initializer_list>

namespace hr {
namespace {

constexpr int kSampleRate = 22050;

// A loop of whole bars in 4/4 with separate parts, so each part can be filtered on its own.
class Song {
public:
    // 96 beats a minute and 4 bars give 0.625 s a beat and 16 beats, so 10 s. The parts share one
    // rate and length so that finish() can lay them over each other. They use seeds from `seed` to
    // `seed + 3`; the songs below start theirs ten apart, so no two parts share one.
    Song(float bpm, int bars, std::uint64_t seed)
        : beat_(60.0f / bpm),
          length_(beat_ * 4.0f * static_cast<float>(bars)),
          lead_(kSampleRate, length_, true, seed),
          pad_(kSampleRate, length_, true, seed + 1),
          bass_(kSampleRate, length_, true, seed + 2),
          drums_(kSampleRate, length_, true, seed + 3) {}

    float beat() const { return beat_; }

    void lead(float atBeat, float beats, int note, Wave wave, float amplitude, Envelope envelope = {0.005f, 0.1f, 0.5f, 0.12f}) {
        lead_.add(tone(atBeat, beats, note, wave, amplitude, envelope));
    }
    void pad(float atBeat, float beats, std::initializer_list<int> notes, float amplitude) {
        // The pad's envelope times follow the tempo: its first is a quarter beat, 0.156 s at 96
        // beats a minute. The other parts give theirs in plain seconds.
        for (int note : notes) pad_.add(tone(atBeat, beats, note, Wave::Saw, amplitude, {0.25f * beat_, beat_, 0.8f, 0.5f * beat_}));
    }
    void bass(float atBeat, float beats, int note, float amplitude) {
        bass_.add(tone(atBeat, beats, note, Wave::Saw, amplitude, {0.004f, 0.15f, 0.6f, 0.05f}));
    }
    void kick(float atBeat) {
        // Drum lengths are meant in seconds, but tone() takes beats, so they are divided by the
        // beat here and multiplied back there: the thump lasts 0.12 s at any tempo.
        Tone thump = tone(atBeat, 0.12f / beat_, 0, Wave::Sine, 0.9f, {0.001f, 0.12f, 0.2f, 0.08f});
        thump.frequency = 140;
        thump.endFrequency = 45;
        drums_.add(thump);
    }
    void snare(float atBeat) {
        drums_.add(tone(atBeat, 0.02f / beat_, 0, Wave::Noise, 0.45f, {0.001f, 0.06f, 0.3f, 0.1f}));
        Tone body = tone(atBeat, 0.05f / beat_, 0, Wave::Triangle, 0.3f, {0.001f, 0.05f, 0.2f, 0.05f});
        body.frequency = 190;
        drums_.add(body);
    }
    void hat(float atBeat, float amplitude) {
        drums_.add(tone(atBeat, 0.01f / beat_, 0, Wave::BrightNoise, amplitude, {0.001f, 0.02f, 0.2f, 0.03f}));
    }

    // Call it once, after the last note: it filters the pad and bass buffers themselves. Filtering
    // before the mix leaves the lead and drums their high end, and the level is set last because
    // the weighted parts add up to an unknown peak.
    std::shared_ptr<const AudioClip> finish(const char* name, float padCutoff, float bassCutoff) {
        pad_.lowPass(padCutoff);
        bass_.lowPass(bassCutoff);
        SynthBuffer mixdown(kSampleRate, length_, true);
        mixdown.mix(lead_, 1.0f);
        mixdown.mix(pad_, 0.6f);
        mixdown.mix(bass_, 0.9f);
        mixdown.mix(drums_, 0.8f);
        mixdown.normalize(0.7f);
        return mixdown.toClip(name);
    }

private:
    Tone tone(float atBeat, float beats, int note, Wave wave, float amplitude, Envelope envelope) const {
        Tone made;
        made.start = atBeat * beat_;
        made.duration = beats * beat_;
        // Note 0 means no pitch. The 440 is a placeholder that the kick and the snare's body
        // overwrite after the call.
        made.frequency = note > 0 ? noteFrequency(note) : 440;
        made.wave = wave;
        made.amplitude = amplitude;
        made.envelope = envelope;
        return made;
    }

    // Members are initialised in this order: the length needs the beat, and the buffers need the
    // length. Moving them would read values not yet set.
    float beat_;
    float length_;
    SynthBuffer lead_, pad_, bass_, drums_;
};

// MIDI note numbers.
constexpr int C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59;
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79;

struct Chord {
    int root;                  // bass note
    std::array<int, 3> notes;  // pad and arpeggio notes
};

} // namespace

std::shared_ptr<const AudioClip> synthesiseMainMenuMusic() {
    Song song(96, 4, 21);
    // A minor, F, C and G, one chord a bar, with the bass root below the chord notes.
    const std::array<Chord, 4> chords{{{A3 - 12, {A3, C4, E4}}, {F3 - 12, {F3, A3, C4}}, {C3, {G3, C4, E4}}, {G3 - 12, {G3, B3, D4}}}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const float start = 4.0f * static_cast<float>(bar);
        song.pad(start, 4, {chord.notes[0], chord.notes[1], chord.notes[2]}, 0.12f);
        song.bass(start, 1.5f, chord.root, 0.5f);
        song.bass(start + 2, 1.5f, chord.root + 12, 0.35f);
        for (int step = 0; step < 8; ++step) {
            // Eight steps cycle through three notes, and the second half of the bar goes up an
            // octave. Over A minor that gives 57, 60, 64, 57, then 72, 76, 69, 72.
            const int note = chord.notes[static_cast<std::size_t>(step % 3)] + (step >= 4 ? 12 : 0);
            song.lead(start + 0.5f * static_cast<float>(step), 0.4f, note, Wave::Triangle, 0.3f);
        }
        song.hat(start + 1, 0.12f);
        song.hat(start + 3, 0.12f);
    }
    return song.finish("MainMenuMusic", 900, 500);
}

std::shared_ptr<const AudioClip> synthesiseRaceMusic() {
    Song song(132, 4, 31);
    // E minor, C, D and B major. Sharps have no constants of their own, so F4 + 1 is F sharp and
    // D4 + 1 is D sharp.
    const std::array<Chord, 4> chords{{{E3 - 12, {E4, G4, B4}}, {C3, {C4, E4, G4}}, {D3 - 12, {D4, F4 + 1, A4}}, {B3 - 24, {B3, D4 + 1, F4 + 1}}}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        const float start = 4.0f * static_cast<float>(bar);
        song.pad(start, 4, {chord.notes[0], chord.notes[1], chord.notes[2]}, 0.08f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float at = start + 0.5f * static_cast<float>(eighth);
            // Even eighths play the root and odd ones the octave above, where the hat is louder
            // too, which gives the off-beat drive.
            song.bass(at, 0.4f, chord.root + (eighth % 2 == 1 ? 12 : 0), 0.45f);
            song.hat(at, eighth % 2 == 1 ? 0.22f : 0.12f);
        }
        for (int beat = 0; beat < 4; ++beat) song.kick(start + static_cast<float>(beat));
        song.snare(start + 1);
        song.snare(start + 3);
        // Indices into the chord's notes. The riff enters half a beat into the bar, and its sixth
        // note starts on beat 3, so the bar's last half beat is left free.
        const std::array<int, 6> riff{0, 1, 2, 1, 2, 0};
        for (std::size_t i = 0; i < riff.size(); ++i) {
            const int note = chord.notes[static_cast<std::size_t>(riff[i])] + 12;
            song.lead(start + 0.5f + 0.5f * static_cast<float>(i), 0.35f, note, Wave::Square, 0.14f);
        }
    }
    return song.finish("GamePlayMusic", 1500, 700);
}

std::shared_ptr<const AudioClip> synthesiseLevelCompleteMusic() {
    Song song(120, 2, 41);
    // The C major chord climbs in half beats, each note doubled an octave higher, and reaches the
    // held E5 and G5 at beat 2.
    const std::array<int, 4> rise{C4, E4, G4, C5};
    for (std::size_t i = 0; i < rise.size(); ++i) {
        song.lead(0.5f * static_cast<float>(i), 0.45f, rise[i], Wave::Square, 0.2f);
        song.lead(0.5f * static_cast<float>(i), 0.45f, rise[i] + 12, Wave::Triangle, 0.15f);
    }
    song.lead(2, 1.5f, E5, Wave::Square, 0.18f);
    song.lead(2, 1.5f, G5, Wave::Triangle, 0.15f);
    song.lead(4, 0.5f, D5, Wave::Square, 0.16f);
    song.lead(4.5f, 0.5f, E5, Wave::Square, 0.16f);
    // Ends at beat 7.5 of 8, so its longer fade has begun before the loop comes round.
    song.lead(5, 2.5f, C5, Wave::Square, 0.18f, {0.005f, 0.3f, 0.6f, 0.4f});
    song.pad(0, 4, {C4, E4, G4}, 0.1f);
    song.pad(4, 4, {F3, A3, C4}, 0.1f);
    song.bass(0, 3.5f, C3, 0.5f);
    song.bass(4, 3.5f, F3 - 12, 0.5f);
    for (int beat = 0; beat < 8; ++beat) song.kick(static_cast<float>(beat));
    return song.finish("LevelCompleteMusic", 1200, 600);
}

std::shared_ptr<const AudioClip> synthesiseLevelFailedMusic() {
    Song song(72, 2, 51);
    // One step down a beat. The last, C sharp, belongs to the A major chord under the second bar
    // and leads to the D at beat 6.
    const std::array<int, 6> fall{A4, G4, F4, E4, D4, C4 + 1};
    for (std::size_t i = 0; i < fall.size(); ++i) {
        song.lead(static_cast<float>(i), 0.9f, fall[i], Wave::Triangle, 0.3f, {0.02f, 0.3f, 0.5f, 0.4f});
    }
    song.lead(6, 1.8f, D4, Wave::Sine, 0.35f, {0.05f, 0.5f, 0.6f, 0.6f});
    song.pad(0, 4, {D3 + 12, F3 + 12, A3 + 12}, 0.1f);
    song.pad(4, 4, {A3, C4 + 1, E4}, 0.1f);
    song.bass(0, 3.8f, D3 - 12, 0.5f);
    song.bass(4, 3.8f, A3 - 24, 0.5f);
    return song.finish("LevelFailedMusic", 700, 400);
}

} // namespace hr
