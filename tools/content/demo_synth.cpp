// A small groove synthesiser for the demo music library: drums, bass, chords and a lead,
// arranged into intro, verses, a breakdown and an outro, written as 44.1 kHz stereo WAV.
//
//   djgrooza-demo-synth <house|funk|electro> <bpm> <seconds> <seed> <output.wav>
//
// The same arguments always give the same file. The song is cut to whole bars, so it runs
// at most one bar short of the seconds asked for.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

// An integer, so the release lengths written as kRate / 50 and the like are whole frames: 882
// frames, or 20 ms.
constexpr int kRate = 44100;
// The oscillators count phase in turns from 0 to 1; this converts turns to radians.
constexpr double kTau = 2 * std::numbers::pi;

enum class Style { House, Funk, Electro };

// Two channels of equal length that start silent and are only ever added to while voices play, so
// notes may overlap freely. The sum can go beyond 1 until mix() scales it.
struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(size_t frames) : left(frames), right(frames) {}
    size_t frames() const { return left.size(); }
    /// Adds one sample at `frame`, panned between -1 (left) and 1 (right).
    void add(size_t frame, double value, double pan) {
        // Frames past the end are dropped, which lets the voices ring out beyond the last bar
        // without checking the length themselves.
        if (frame >= frames()) return;
        // Equal-power panning: the squares of the two gains add up to 1. A pan of 0 gives about
        // 0.707 on both sides and -1 gives 1 and 0. Outside -1 to 1 a root would be taken of a
        // negative number.
        left[frame] += static_cast<float>(value * std::sqrt(0.5 * (1 - pan)));
        right[frame] += static_cast<float>(value * std::sqrt(0.5 * (1 + pan)));
    }
};

// Note 69 is 440 Hz and 12 notes are an octave, so 81 gives 880. Fractions of a note work too.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

/// A band-limited-enough sawtooth: the naive ramp with a polyBLEP at the wrap.
double saw(double phase, double increment) {
    // Expects a phase from 0 to 1. The corrections below touch just the sample before and the
    // sample after the wrap: both curves meet at 0 there, instead of jumping from 1 to -1.
    double value = 2 * phase - 1;
    if (phase < increment) {
        const double t = phase / increment;
        value -= t + t - t * t - 1;
    } else if (phase > 1 - increment) {
        const double t = (phase - 1) / increment;
        value -= t * t + t + t + 1;
    }
    return value;
}

/// Chamberlin state-variable filter; `low` is the low-pass output.
struct Filter {
    // The state carries over from sample to sample, so each voice makes a fresh filter for each
    // note.
    double low = 0, band = 0;
    double process(double input, double cutoffHz, double resonance) {
        // The cutoff is capped at a sixth of the rate, 7350 Hz, where f reaches 1. Higher values
        // would bring this filter towards instability.
        const double f = 2 * std::sin(std::numbers::pi * std::min(cutoffHz, kRate / 6.0) / kRate);
        // The resonance value acts as damping, so a smaller number rings more: 0.5 is sharper than
        // 1.0.
        const double high = input - low - resonance * band;
        band += f * high;
        low += f * band;
        return low;
    }
};

// Each voice adds its sound to one of two buses from a start frame on; mix() joins them once all
// notes are in. Drums and bass share the dry bus, while chords, keys and lead go to the one with
// the echo. Noise and musical choices draw from the same generator, so adding, removing or
// reordering a voice call can change every later choice in the song.
class Synth {
public:
    Synth(size_t frames, uint32_t seed) : m_drums(frames), m_music(frames), m_random(seed) {}

    void kick(size_t at, double gain) {
        double phase = 0;
        for (size_t i = 0; i < kRate * 0.4; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The pitch drops from 168 Hz towards 48 Hz and is already near 55 Hz after a tenth of
            // a second. Because it changes, the phase is summed up step by step; computing it from
            // t alone would give the wrong sweep.
            phase += (48 + 120 * std::exp(-t * 28)) / kRate;
            // About 2 ms of fading noise gives the attack an edge.
            const double click = i < 90 ? noise() * 0.3 * (1 - i / 90.0) : 0;
            m_drums.add(at + i, gain * (std::sin(kTau * phase) * std::exp(-t * 7) + click), 0);
        }
    }

    void snare(size_t at, double gain) {
        Filter body;
        for (size_t i = 0; i < kRate * 0.25; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The 185 Hz tone dies away almost twice as fast as the rattle, so the end of the hit
            // is mostly noise.
            const double tone = std::sin(kTau * 185 * t) * std::exp(-t * 30);
            const double rattle = noise() - body.process(noise(), 1500, 1.0);
            m_drums.add(at + i, gain * (0.5 * tone + 0.6 * rattle * std::exp(-t * 16)), 0.1);
        }
    }

    void clap(size_t at, double gain) {
        Filter band;
        for (size_t i = 0; i < kRate * 0.3; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Three quick slaps and a tail, as several hands that do not meet at once.
            const double burst =
                t < 0.03 ? std::exp(-std::fmod(t, 0.01) * 300) : std::exp(-(t - 0.03) * 18);
            // The returned low-pass value is not used. The filter is run for its band state, which
            // leaves the noise around 1400 Hz.
            band.process(noise(), 1400, 0.6);
            m_drums.add(at + i, gain * 1.4 * band.band * burst, -0.1);
        }
    }

    void hat(size_t at, double gain, bool open) {
        Filter low;
        // An open hat decays slowly over 0.35 s, a closed one is nearly silent at the end of its
        // 0.08 s.
        const double decay = open ? 11 : 70;
        for (size_t i = 0; i < kRate * (open ? 0.35 : 0.08); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // One draw feeds both sides of the subtraction: the noise minus its own low-passed
            // part leaves the high frequencies.
            const double n = noise();
            m_drums.add(at + i, gain * 0.5 * (n - low.process(n, 7000, 0.7)) * std::exp(-t * decay),
                        0.35);
        }
    }

    // A filtered saw with a sine one octave below it. It is written to the drum bus, which keeps
    // the low end out of the echo.
    void bass(size_t at, double seconds, double note, double gain, double brightness) {
        Filter filter;
        const double hz = midiToHz(note);
        double phase = 0, sub = 0;
        const size_t length = static_cast<size_t>(seconds * kRate);
        // Runs 20 ms past the note's length for the release.
        for (size_t i = 0; i < length + kRate / 50; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase = std::fmod(phase + hz / kRate, 1.0);
            sub = std::fmod(sub + hz / 2 / kRate, 1.0);
            // The filter opens at the attack and closes again: with a brightness of 1.0 the cutoff
            // falls from 1950 Hz to 150 Hz.
            const double cutoff = 150 + brightness * 1800 * std::exp(-t * 12);
            const double tone = filter.process(saw(phase, hz / kRate), cutoff, 0.5);
            // Rises in 2.5 ms and falls in a straight line over the release, since a sudden start
            // or stop would click. The unsigned difference is taken only once i has reached
            // length.
            const double env =
                std::min(1.0, t * 400) * (i < length ? 1.0 : 1.0 - (i - length) / (kRate / 50.0));
            m_drums.add(at + i, gain * env * (0.8 * tone + 0.35 * std::sin(kTau * sub)), 0);
        }
    }

    /// One chord: two detuned saws a note, low-passed; `stab` decays fast, otherwise it is a pad.
    void chord(size_t at, double seconds, const std::vector<double>& notes, double gain,
               bool stab) {
        const size_t length = static_cast<size_t>(seconds * kRate);
        // 50 ms for a stab, 250 ms for a pad.
        const size_t release = stab ? kRate / 20 : kRate / 4;
        for (size_t n = 0; n < notes.size(); ++n) {
            Filter filter;
            const double hz = midiToHz(notes[n]);
            // The two saws start at different points of their cycle, so they do not begin in step.
            double a = 0, b = 0.37;
            // Spreads the notes from left to right: four notes sit at -0.6, -0.2, 0.2 and 0.6. A
            // single note stays in the middle, which also avoids dividing by zero.
            const double pan = notes.size() > 1 ? -0.6 + 1.2 * n / (notes.size() - 1) : 0;
            for (size_t i = 0; i < length + release; ++i) {
                const double t = static_cast<double>(i) / kRate;
                a = std::fmod(a + hz * 1.003 / kRate, 1.0);
                b = std::fmod(b + hz * 0.997 / kRate, 1.0);
                const double raw = saw(a, hz / kRate) + saw(b, hz / kRate);
                // A stab closes quickly from 3600 Hz towards 600 Hz, while a pad sways slowly
                // between 500 and 1300 Hz.
                const double cutoff =
                    stab ? 600 + 3000 * std::exp(-t * 14) : 900 + 400 * std::sin(t * 1.5);
                double env = stab ? std::exp(-t * 6) : std::min(1.0, t * 3);
                if (i >= length) env *= 1.0 - static_cast<double>(i - length) / release;
                // Divided by the number of notes, so that a fuller chord is not louder.
                m_music.add(at + i, gain * env * filter.process(raw, cutoff, 0.8) / notes.size(),
                            pan);
            }
        }
    }

    /// An electric-piano-like note (two-operator FM) for the funk chords.
    void keys(size_t at, double seconds, const std::vector<double>& notes, double gain) {
        const size_t length = static_cast<size_t>(seconds * kRate);
        for (size_t n = 0; n < notes.size(); ++n) {
            const double hz = midiToHz(notes[n]);
            const double pan = -0.4 + 0.8 * n / std::max<size_t>(1, notes.size() - 1);
            for (size_t i = 0; i < length + kRate / 30; ++i) {
                const double t = static_cast<double>(i) / kRate;
                // The modulation fades faster than the note itself, so the attack is bright and
                // the rest comes close to a plain sine.
                const double index = 2.2 * std::exp(-t * 9);
                double env = std::exp(-t * 3.5);
                if (i >= length) env *= 1.0 - (i - length) / (kRate / 30.0);
                const double value = std::sin(kTau * hz * t + index * std::sin(kTau * hz * t));
                m_music.add(at + i, gain * env * value / notes.size(), pan);
            }
        }
    }

    // A square wave softened by a 2500 Hz low-pass and set a little to the right. It decays from
    // the start, and the release only smooths the cut at the end.
    void lead(size_t at, double seconds, double note, double gain) {
        Filter filter;
        const double hz = midiToHz(note);
        const size_t length = static_cast<size_t>(seconds * kRate);
        double phase = 0;
        for (size_t i = 0; i < length + kRate / 40; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase = std::fmod(phase + hz / kRate, 1.0);
            const double square = phase < 0.5 ? 1.0 : -1.0;
            double env = std::exp(-t * 5);
            if (i >= length) env *= 1.0 - (i - length) / (kRate / 40.0);
            m_music.add(at + i, gain * env * filter.process(square, 2500, 0.5), 0.3);
        }
    }

    double chance() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    /// The music bus gets a stereo echo; then everything is mixed and brought to -1 dBFS peak.
    Stereo mix(size_t echoFrames) {
        Stereo out(m_drums.frames());
        // These hold the music plus its own repeats. They are kept apart from the output so that
        // drums and bass never enter the feedback.
        std::vector<float> echoLeft(out.frames()), echoRight(out.frames());
        for (size_t i = 0; i < out.frames(); ++i) {
            // Each side reads the other side's past, so the repeats change sides. They come back
            // at 0.3, then 0.3 * 0.35 = 0.105, then about 0.037 of the original level.
            const float fromLeft = i >= echoFrames ? echoRight[i - echoFrames] : 0.0f;
            const float fromRight = i >= echoFrames ? echoLeft[i - echoFrames] : 0.0f;
            echoLeft[i] = m_music.left[i] + 0.35f * fromLeft;
            echoRight[i] = m_music.right[i] + 0.35f * fromRight;
            out.left[i] = m_drums.left[i] + m_music.left[i] + 0.3f * fromLeft;
            out.right[i] = m_drums.right[i] + m_music.right[i] + 0.3f * fromRight;
        }
        // Starts just above zero, so that a silent song does not lead to a division by zero.
        float peak = 1e-6f;
        for (size_t i = 0; i < out.frames(); ++i)
            peak = std::max({peak, std::abs(out.left[i]), std::abs(out.right[i])});
        const float scale = 0.89f / peak;
        for (size_t i = 0; i < out.frames(); ++i) {
            out.left[i] *= scale;
            out.right[i] *= scale;
        }
        return out;
    }

private:
    double noise() { return std::uniform_real_distribution<double>(-1, 1)(m_random); }

    Stereo m_drums;
    Stereo m_music;
    std::mt19937 m_random;
};

struct Chord {
    int root;  // semitones above the key
    std::array<int, 4> tones;
};

// Minor-key progressions, one chord a bar; tones are semitones above the chord root.
constexpr std::array<std::array<Chord, 4>, 3> kProgressions{{
    {{{0, {0, 3, 7, 10}}, {8, {0, 4, 7, 11}}, {3, {0, 4, 7, 11}}, {10, {0, 4, 7, 9}}}},
    {{{0, {0, 3, 7, 10}}, {0, {0, 3, 7, 10}}, {5, {0, 4, 7, 10}}, {5, {0, 4, 7, 10}}}},
    {{{0, {0, 3, 7, 12}}, {5, {0, 3, 7, 12}}, {8, {0, 4, 7, 12}}, {7, {0, 4, 7, 12}}}},
}};

enum Section { Intro, Verse, Breakdown, Drop, Outro };

// Four bars of intro, four of outro, and blocks of eight between them that go round as verse,
// breakdown with drop, and drop. With 32 bars, 4 to 11 are the verse, 12 to 15 the breakdown, 16
// to 27 the drop and 28 to 31 the outro. The intro is tested first, so it wins in a very short
// song.
Section sectionOf(int bar, int bars) {
    if (bar < 4) return Intro;
    if (bar >= bars - 4) return Outro;
    switch (((bar - 4) / 8) % 3) {
        case 0:
            return Verse;
        case 1:
            return ((bar - 4) % 8) < 4 ? Breakdown : Drop;
        default:
            return Drop;
    }
}

// Walks through the song in sixteenths, 16 to a bar, and lets the section decide which groups of
// instruments play and the style decide on which steps.
void renderSong(Synth& synth, Style style, double bpm, int bars, int key) {
    const double beat = 60.0 / bpm;
    const double sixteenth = beat / 4;
    // chance() stays below 1, so the index stays within the table. The choice does not depend on
    // the style.
    const int progression = static_cast<int>(synth.chance() * kProgressions.size());
    const double swing = style == Style::Funk ? 0.16 : 0.0;  // late every second sixteenth
    // Counts from the start of the song rather than adding up step lengths, so rounding does not
    // build up. At 120 bpm a sixteenth is 0.125 s, and the funk swing delays odd steps by 0.02 s,
    // or 882 frames.
    auto at = [&](int bar, int step) {
        double t = (bar * 16 + step) * sixteenth;
        if (step % 2 == 1) t += swing * sixteenth;
        return static_cast<size_t>(t * kRate);
    };

    for (int bar = 0; bar < bars; ++bar) {
        const Section section = sectionOf(bar, bars);
        // The four chords repeat every four bars, whatever the section.
        const Chord& chord = kProgressions[progression][bar % 4];
        const int root = key + chord.root;
        // The intro is drums alone and the breakdown is harmony alone; the other sections have
        // drums, bass and harmony.
        const bool drums = section != Breakdown;
        const bool harmony = section != Intro;
        const bool low = section != Intro && section != Breakdown;

        for (int step = 0; step < 16; ++step) {
            const size_t t = at(bar, step);
            if (drums) {
                bool kick = false;
                switch (style) {
                    case Style::House:
                        kick = step % 4 == 0;
                        break;
                    case Style::Funk:
                        // The random draw happens at step 15 only, because the tests before it cut
                        // the expression short.
                        kick = step == 0 || step == 6 || step == 10 ||
                               (step == 15 && synth.chance() < 0.4);
                        break;
                    case Style::Electro:
                        kick = step == 0 || step == 3 || step == 8 || step == 11 || step == 14;
                        break;
                }
                if (kick) synth.kick(t, 0.95);
                if (step == 4 || step == 12) {
                    if (style == Style::House)
                        synth.clap(t, 0.55);
                    else
                        synth.snare(t, 0.6);
                }
                if (style == Style::Funk && (step == 7 || step == 9) && synth.chance() < 0.5)
                    synth.snare(t, 0.18);  // ghost notes
                // House opens the hat halfway between the kicks, at steps 2, 6, 10 and 14, electro
                // once a bar, funk not at all. Closed hats in house fill the odd steps, and the
                // drop adds those on the beat.
                const bool open =
                    style == Style::House ? step % 4 == 2 : (style == Style::Electro && step == 14);
                if (open)
                    synth.hat(t, 0.35, true);
                else if (style != Style::House || step % 2 == 1 || section == Drop)
                    synth.hat(t, step % 4 == 0 ? 0.3 : 0.18 + 0.08 * synth.chance(), false);
            }
            if (low) {
                // The remainder folds the root into one octave, so the bass note stays between 33
                // and 44, about 55 to 104 Hz, whatever the key and chord.
                const double bassNote = 33 + root % 12;
                switch (style) {
                    case Style::House:
                        // Falls between the kicks, which house plays on steps 0, 4, 8 and 12.
                        if (step % 4 == 2) synth.bass(t, sixteenth * 1.6, bassNote, 0.55, 0.6);
                        break;
                    case Style::Funk: {
                        // One entry per sixteenth, in semitones above the bass note; -1 is a rest.
                        static constexpr std::array<int, 16> line{0, -1, 12, -1, -1, 0,  -1, 10,
                                                                  0, -1, 7,  -1, 12, -1, 10, 7};
                        if (line[step] >= 0)
                            synth.bass(t, sixteenth * 0.9, bassNote + line[step], 0.55, 1.0);
                        break;
                    }
                    case Style::Electro:
                        // Steady eighths that jump up an octave on steps 6 and 14.
                        if (step % 2 == 0)
                            synth.bass(t, sixteenth * 1.2, bassNote + (step % 8 == 6 ? 12 : 0), 0.5,
                                       0.9);
                        break;
                }
            }
            if (harmony) {
                std::vector<double> notes;
                // Folded into one octave like the bass. In key 5 the chord with root 8 gives 13,
                // folded to 1, and its tones 0, 4, 7, 11 become notes 58, 62, 65 and 69.
                for (int tone : chord.tones) notes.push_back(57 + (root % 12) + tone);
                switch (style) {
                    case Style::House:
                        // One pad held over the whole bar replaces the short stabs while the drums
                        // are out.
                        if (section == Breakdown && step == 0)
                            synth.chord(t, 16 * sixteenth, notes, 0.5, false);
                        else if (section != Breakdown &&
                                 (step == 2 || step == 6 || step == 10 || step == 13))
                            synth.chord(t, sixteenth * 1.2, notes, 0.45, true);
                        break;
                    case Style::Funk:
                        if (step == 2 || step == 5 || step == 11 ||
                            (step == 14 && synth.chance() < 0.5))
                            synth.keys(t, sixteenth * 1.5, notes, 0.5);
                        break;
                    case Style::Electro:
                        if (step == 0) synth.chord(t, 16 * sixteenth, notes, 0.3, false);
                        // Runs through the four chord tones once per beat, one on each sixteenth.
                        if (section == Drop)
                            synth.lead(t, sixteenth * 0.9, 69 + (root % 12) + chord.tones[step % 4],
                                       0.16);
                        break;
                }
            }
            // The other two styles get a sparser lead in every second bar of a drop: steps 2, 6,
            // 10 and 14 take the chord tones 0 to 3 in turn.
            if (section == Drop && style != Style::Electro && step % 4 == 2 && bar % 2 == 1)
                synth.lead(t, sixteenth * 1.5, 69 + (root % 12) + chord.tones[(step / 4) % 4],
                           0.12);
        }
    }
}

void writeWav(const std::string& path, const Stereo& audio, double fadeSeconds) {
    std::vector<int16_t> pcm(audio.frames() * 2);
    const size_t fade = static_cast<size_t>(fadeSeconds * kRate);
    for (size_t i = 0; i < audio.frames(); ++i) {
        // Frames still to come, this one included, so the gain falls to 1 / fade on the last
        // frame. With a fade of 0 the division is never reached.
        const size_t left = audio.frames() - i;
        const double gain = left < fade ? static_cast<double>(left) / fade : 1.0;
        // Clamped before the conversion, so the result always fits 16 bits.
        pcm[2 * i] =
            static_cast<int16_t>(std::lround(std::clamp(audio.left[i] * gain, -1.0, 1.0) * 32767));
        pcm[2 * i + 1] =
            static_cast<int16_t>(std::lround(std::clamp(audio.right[i] * gain, -1.0, 1.0) * 32767));
    }
    // The longest song allowed, 600 s, comes to about 106 million bytes and fits 32 bits easily.
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    // WAV numbers are little-endian, so the header fields are taken apart byte by byte, lowest
    // first.
    auto u32 = [](uint32_t v) {
        return std::array<char, 4>{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::array<char, 2>{char(v), char(v >> 8)}; };
    std::ofstream out(path, std::ios::binary);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples.
    out.write("RIFF", 4).write(u32(36 + dataBytes).data(), 4).write("WAVEfmt ", 8);
    // A format block of 16 bytes, format 1 for plain PCM, and two channels.
    out.write(u32(16).data(), 4).write(u16(1).data(), 2).write(u16(2).data(), 2);
    // The second number is bytes per second: 4 bytes a frame, 176400 in all.
    out.write(u32(kRate).data(), 4).write(u32(kRate * 4).data(), 4);
    out.write(u16(4).data(), 2).write(u16(16).data(), 2);
    out.write("data", 4).write(u32(dataBytes).data(), 4);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
    // A stream that failed to open or to write stays failed, so one test at the end covers all the
    // steps above.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <house|funk|electro> <bpm> <seconds> <seed> <output.wav>\n",
                     argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    // An unknown name lands on Electro here, but the check that follows rejects it before the
    // style is used.
    const Style style = name == "house"  ? Style::House
                        : name == "funk" ? Style::Funk
                                         : Style::Electro;
    if (name != "house" && name != "funk" && name != "electro") {
        std::fprintf(stderr, "unknown style %s\n", argv[1]);
        return 2;
    }
    // Text that is not a number reads as 0, which the range check below turns away. A seed that is
    // not a number also becomes 0 and is accepted.
    const double bpm = std::atof(argv[2]);
    const double seconds = std::atof(argv[3]);
    const uint32_t seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
    if (bpm < 40 || bpm > 240 || seconds < 10 || seconds > 600) {
        std::fprintf(stderr, "bpm must be 40..240 and seconds 10..600\n");
        return 2;
    }
    // Four beats to a bar. At 124 bpm a bar lasts 1.94 s, so 30 s hold 15 whole bars. The limits
    // above guarantee at least one: 10 s at 40 bpm is one bar of 6 s and a rest.
    const double barSeconds = 4 * 60.0 / bpm;
    const int bars = static_cast<int>(seconds / barSeconds);
    const size_t frames = static_cast<size_t>(bars * barSeconds * kRate);
    Synth synth(frames, seed);
    // The first draw from the generator, made before renderSong() draws the progression. Swapping
    // them would change the song that belongs to a seed.
    const int key = 5 + static_cast<int>(synth.chance() * 7);  // F to B
    renderSong(synth, style, bpm, bars, key);
    // The echo comes three sixteenths late, 0.375 s at 120 bpm, so the repeats stay on the rhythm.
    // The last bar fades out.
    writeWav(argv[5], synth.mix(static_cast<size_t>(0.75 * 60.0 / bpm * kRate)), barSeconds);
    return 0;
}
