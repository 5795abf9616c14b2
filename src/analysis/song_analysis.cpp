/*
 * Measures a song in one pass over its decoded sound, keeping short curves of power and onset
 * strength rather than the samples. analyseSong() passes the decoder's format to Measurer::start()
 * and its chunks to add(), which feeds the loudness meter, sums block powers and turns each full
 * hop of mono sound into an onset strength. Then finish() derives the results in an order that
 * matters: the loudness sets the silence threshold, the threshold gives the audible span, and the
 * span and tempo go into the beat grid. describe() puts the outcome into words.
 */
#include "analysis/song_analysis.h"

#include <aubio/aubio.h>
#include <ebur128.h>

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/audio_decoder.h"
#include "analysis/beat_grid.h"
#include "analysis/tempo.h"
#include "core/settings_keys.h"

namespace {

// The audible span is read in blocks this long; the bounds are good to one block.
constexpr double kLevelBlockSeconds = 0.01;
// Below this the low end holds the kick and the bass, which mark the bars.
constexpr double kLowEndHertz = 150;

// This and the closers below let unique_ptr free objects of the C libraries. ebur128_destroy()
// wants the address of the pointer because it also nulls it; here that is just the parameter's own
// copy.
struct LoudnessCloser {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
struct VectorCloser {
    void operator()(fvec_t* vector) const { del_fvec(vector); }
};
struct SpectrumCloser {
    void operator()(cvec_t* spectrum) const { del_cvec(spectrum); }
};
struct FftCloser {
    void operator()(aubio_fft_t* fft) const { del_aubio_fft(fft); }
};
struct WhiteningCloser {
    void operator()(aubio_spectral_whitening_t* whitening) const {
        del_aubio_spectral_whitening(whitening);
    }
};
struct DescriptorCloser {
    void operator()(aubio_specdesc_t* descriptor) const { del_aubio_specdesc(descriptor); }
};

// About 6 ms between onset readings at any rate, a power of two for the FFT.
uint_t onsetHop(int sampleRate) {
    // 64 is the floor, so low rates stay there. At 44100 Hz the limit is 264.6 samples: 64 doubles
    // to 128 and 256, and 512 would pass it, which leaves 256 samples or 5.8 ms.
    uint_t hop = 64;
    while (hop * 2 <= uint_t(sampleRate * 0.006)) hop *= 2;
    return hop;
}

/// aubio's spectral-flux onset strength with its own defaults (whitening, log compression),
/// built from aubio's parts: its onset object also works out every bin's phase, which spectral
/// flux never reads and which costs more than the rest together.
class OnsetStrength {
public:
    // Each part is sized for a frame of four hops, so neighbouring frames share three quarters of
    // their samples. A part that cannot be created stays null, so valid() has to be checked before
    // the first next().
    OnsetStrength(uint_t hop, int sampleRate)
        : m_hop(hop),
          m_window(new_aubio_window(const_cast<char_t*>("hanningz"), hop * 4)),
          m_frame(new_fvec(hop * 4)),
          m_weighted(new_fvec(hop * 4)),
          m_complex(new_fvec(hop * 4)),
          m_spectrum(new_cvec(hop * 4)),
          m_fft(new_aubio_fft(hop * 4)),
          m_whitening(new_aubio_spectral_whitening(hop * 4, hop, uint_t(sampleRate))),
          m_descriptor(new_aubio_specdesc("specflux", hop * 4)),
          m_value(new_fvec(1)) {
        // The constructor runs on even when a part failed, and the setters need a real object.
        if (m_whitening) {
            aubio_spectral_whitening_set_relax_time(m_whitening.get(), 100);
            aubio_spectral_whitening_set_floor(m_whitening.get(), 1);
        }
    }

    bool valid() const {
        return m_window && m_frame && m_weighted && m_complex && m_spectrum && m_fft &&
               m_whitening && m_descriptor && m_value;
    }

    /// The strength after `hop` more samples.
    smpl_t next(const float* samples) {
        smpl_t* frame = m_frame->data;
        // The frame slides by one hop: at a hop of 256 the newer 768 samples move to the front and
        // the 256 new ones go in from index 768. The ranges overlap, which a forward std::copy
        // allows because the target starts before the source.
        const uint_t kept = m_frame->length - m_hop;
        std::copy(frame + m_hop, frame + m_frame->length, frame);
        std::copy(samples, samples + m_hop, frame + kept);
        fvec_weighted_copy(m_frame.get(), m_window.get(), m_weighted.get());
        aubio_fft_do_complex(m_fft.get(), m_weighted.get(), m_complex.get());
        aubio_fft_get_norm(m_complex.get(), m_spectrum.get());
        aubio_spectral_whitening_do(m_whitening.get(), m_spectrum.get());
        cvec_logmag(m_spectrum.get(), kCompression);
        // Spectral flux is the rise against the previous spectrum, which the descriptor keeps
        // between calls. Hops must therefore arrive in song order and without gaps.
        aubio_specdesc_do(m_descriptor.get(), m_spectrum.get(), m_value.get());
        return m_value->data[0];
    }

private:
    static constexpr smpl_t kCompression = 10;

    uint_t m_hop;
    std::unique_ptr<fvec_t, VectorCloser> m_window;
    std::unique_ptr<fvec_t, VectorCloser> m_frame;
    std::unique_ptr<fvec_t, VectorCloser> m_weighted;
    std::unique_ptr<fvec_t, VectorCloser> m_complex;
    std::unique_ptr<cvec_t, SpectrumCloser> m_spectrum;
    std::unique_ptr<aubio_fft_t, FftCloser> m_fft;
    std::unique_ptr<aubio_spectral_whitening_t, WhiteningCloser> m_whitening;
    std::unique_ptr<aubio_specdesc_t, DescriptorCloser> m_descriptor;
    std::unique_ptr<fvec_t, VectorCloser> m_value;
};

// Collects the measures of one song: start() once the format is known, add() for the chunks in
// order, then finish(). Without a successful start() the two pointers stay null, add() ignores its
// input and finish() returns a problem.
class Measurer {
public:
    void start(const AudioFormat& format) {
        m_format = format;
        m_loudness.reset(ebur128_init(unsigned(format.channels), unsigned(format.sampleRate),
                                      EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK));
        m_hop = onsetHop(format.sampleRate);
        m_onset = std::make_unique<OnsetStrength>(m_hop, format.sampleRate);
        // An incomplete set of parts is dropped here, so that add() and finish() need test just
        // the pointer.
        if (!m_onset->valid()) m_onset.reset();
        m_hopIn.assign(m_hop, 0.0f);
        // 441 frames at 44100 Hz. The lower bound of 1 keeps the block means from dividing by
        // zero.
        m_blockFrames = std::max(1, int(std::lround(format.sampleRate * kLevelBlockSeconds)));
        // The share of the gap to the new sample that a one-pole low-pass closes per frame: about
        // 0.021 at 44100 Hz, so fast changes hardly get through.
        m_lowPass = 1 - std::exp(-2 * M_PI * kLowEndHertz / format.sampleRate);
    }

    // Takes interleaved samples in chunks of any size: partly filled blocks and hops carry over to
    // the next call. What is left unfilled at the end of the song enters neither curve, though its
    // frames count towards the length.
    void add(const float* samples, int frames) {
        if (!m_loudness || !m_onset) return;
        ebur128_add_frames_float(m_loudness.get(), samples, size_t(frames));
        const int channels = m_format.channels;
        for (int i = 0; i < frames; ++i) {
            double power = 0;
            float mono = 0;
            for (int c = 0; c < channels; ++c) {
                const float sample = samples[i * channels + c];
                power += double(sample) * sample;
                mono += sample;
            }
            // Channel powers are summed, not averaged, because audibleSpan() compares them with a
            // loudness, which sums them too.
            m_blockPower += power;
            const float average = mono / float(channels);
            // The filter state runs on across blocks and chunks; resetting it with the sums would
            // put a false jump at each block's start.
            m_low += m_lowPass * (average - m_low);
            m_lowPower += m_low * m_low;
            if (++m_blockFill == m_blockFrames) {
                m_levels.push_back(float(m_blockPower / m_blockFrames));
                m_lowLevels.push_back(float(m_lowPower / m_blockFrames));
                m_blockPower = 0;
                m_lowPower = 0;
                m_blockFill = 0;
            }
            m_hopIn[m_hopFill] = average;
            if (++m_hopFill == m_hop) {
                m_strength.push_back(m_onset->next(m_hopIn.data()));
                m_hopFill = 0;
            }
        }
        m_frames += frames;
    }

    SongAnalysis finish() {
        SongAnalysis result;
        if (!m_loudness || !m_onset) {
            result.problem = QStringLiteral("its sound format cannot be measured");
            return result;
        }
        // Dividing by the rate is fine at this point, since a loudness state exists only after
        // start(). The length is set before the early returns because describe() prints it for
        // songs that are too short.
        result.seconds = double(m_frames) / m_format.sampleRate;
        if (result.seconds < kShortestSong) {
            result.outcome = SongAnalysis::Outcome::TooShort;
            return result;
        }
        // Starting at minus infinity makes a failed call that writes nothing read as silence, just
        // like a song the meter's gate rejects entirely.
        double loudness = -HUGE_VAL;
        ebur128_loudness_global(m_loudness.get(), &loudness);
        if (!std::isfinite(loudness)) {
            result.outcome = SongAnalysis::Outcome::Silent;
            return result;
        }
        result.outcome = SongAnalysis::Outcome::Measured;
        result.loudness = loudness;
        double peak = 0;
        for (unsigned c = 0; c < unsigned(m_format.channels); ++c) {
            double channelPeak = 0;
            ebur128_sample_peak(m_loudness.get(), c, &channelPeak);
            peak = std::max(peak, channelPeak);
        }
        // A sample of 0.5 gives -6.0 dBFS. Zero has no logarithm, hence the separate case.
        result.peak = peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
        // Needs `result.loudness`, and has to come before the grid, which takes the span as input.
        audibleSpan(result);
        if (result.seconds <= kLongestLevels) result.levels = levelDigits();
        const double hopSeconds = double(m_hop) / m_format.sampleRate;
        result.tempo = tempoOfOnsets(m_strength, hopSeconds);
        const BeatGridFit grid =
            fitBeatGrid({m_strength, hopSeconds, m_levels, m_lowLevels, kLevelBlockSeconds,
                         result.firstAudible, result.lastAudible},
                        result.tempo);
        // The grid's tempo replaces the coarser one it started from. Without a grid the onset
        // tempo stays and the beat fields keep their negative defaults.
        if (grid.bpm > 0) {
            result.tempo = grid.bpm;
            result.firstBeat = grid.firstBeat;
            result.downbeat = grid.downbeat;
            result.outroStart = grid.outroStart;
            result.introEnd = grid.introEnd;
        }
        return result;
    }

private:
    // The power of a block is read like a loudness (channels summed, -0.691 dB), without the
    // weighting filter: near enough for where sound starts and ends.
    void audibleSpan(SongAnalysis& result) const {
        // At -10 LUFS, silence begins 40 LU lower at -50; adding 0.691 and undoing the decibels
        // gives a power of about 0.0000117.
        const double threshold =
            std::pow(10.0, (result.loudness - kSilenceBelowLoudness + 0.691) / 10);
        const auto first = std::find_if(m_levels.begin(), m_levels.end(),
                                        [&](float power) { return power > threshold; });
        const auto last = std::find_if(m_levels.rbegin(), m_levels.rend(),
                                       [&](float power) { return power > threshold; });
        // With no block above the threshold the whole song counts as audible: `firstAudible` stays
        // 0 and the end is the song's length.
        if (first == m_levels.end()) {
            result.lastAudible = result.seconds;
            return;
        }
        result.firstAudible = double(first - m_levels.begin()) * kLevelBlockSeconds;
        // The reverse distance counts the blocks up to and including the last loud one, so this is
        // that block's end: index 999 gives 1000 blocks, or 10 s. The cap stops block rounding
        // from passing the song's end.
        result.lastAudible =
            std::min(result.seconds, double(m_levels.rend() - last) * kLevelBlockSeconds);
    }

    // Each tenth's mean power in dB below the loudest tenth's, one base-36 digit a dB.
    QString levelDigits() const {
        // Rounded, since the block length has no exact binary form and plain truncation could lose
        // a block.
        const size_t blocks = size_t(std::lround(1.0 / (kLevelsPerSecond * kLevelBlockSeconds)));
        std::vector<double> tenths;
        for (size_t start = 0; start < m_levels.size(); start += blocks) {
            const size_t end = std::min(m_levels.size(), start + blocks);
            double sum = 0;
            for (size_t i = start; i < end; ++i) sum += m_levels[i];
            tenths.push_back(sum / double(end - start));
        }
        // Needs at least one block, which finish() ensures by returning early for songs under
        // kShortestSong.
        const double loudest = *std::max_element(tenths.begin(), tenths.end());
        QString digits;
        digits.reserve(qsizetype(tenths.size()));
        for (const double power : tenths) {
            // The loudest tenth becomes "z" (35). Half its power is 3 dB less and gives 32, "w";
            // anything 35 dB or more below ends at "0", as does a tenth of zero power, which must
            // not reach the division.
            const double below = power > 0 ? 10 * std::log10(loudest / power) : kLevelDigits;
            digits += QString::number(
                std::clamp<long>(std::lround(kLevelDigits - below), 0, kLevelDigits), 36);
        }
        return digits;
    }
    static constexpr int kLevelDigits = 35;

    AudioFormat m_format;
    std::unique_ptr<ebur128_state, LoudnessCloser> m_loudness;
    std::unique_ptr<OnsetStrength> m_onset;
    std::vector<float> m_hopIn;
    uint_t m_hop = 0;
    uint_t m_hopFill = 0;
    int m_blockFrames = 1;
    int m_blockFill = 0;
    double m_blockPower = 0;
    double m_lowPass = 0;
    // The low-pass output, carried from frame to frame.
    double m_low = 0;
    double m_lowPower = 0;
    int64_t m_frames = 0;
    std::vector<float> m_levels;
    std::vector<float> m_lowLevels;
    std::vector<float> m_strength;
};

}  // namespace

SongAnalysis analyseSong(const QString& path, const std::function<bool()>& keepGoing) {
    SongAnalysis result;
    if (!QFileInfo(path).isFile()) {
        result.problem = QStringLiteral("the file is not there");
        return result;
    }
    Measurer measurer;
    const QString problem = decodeAudio(
        path, [&](const AudioFormat& format) { measurer.start(format); },
        [&](const float* samples, int frames) { measurer.add(samples, frames); },
        [&] { return !keepGoing || keepGoing(); });
    // Tested before `problem`, so that a stop is reported as a stop even if the decoder also
    // returned a message. `keepGoing` is asked afresh here, so it should go on returning false
    // once it has done so.
    if (keepGoing && !keepGoing()) {
        result.outcome = SongAnalysis::Outcome::Stopped;
        return result;
    }
    if (!problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    // Values of a file deleted or replaced while it was read belong to no song.
    if (!QFileInfo(path).isFile()) {
        result.problem = QStringLiteral("the file went away while it was read");
        return result;
    }
    return measurer.finish();
}

QString describe(const SongAnalysis& analysis) {
    switch (analysis.outcome) {
        case SongAnalysis::Outcome::Measured: {
            const QString tempo = analysis.tempo > 0
                                      ? QStringLiteral("%1 BPM").arg(analysis.tempo, 0, 'f', 1)
                                      : QStringLiteral("no steady beat");
            QString grid;
            if (analysis.firstBeat >= 0) {
                grid = QStringLiteral(", %1 %2 s")
                           .arg(analysis.downbeat ? QStringLiteral("first downbeat")
                                                  : QStringLiteral("first beat"))
                           .arg(analysis.firstBeat, 0, 'f', 3);
                if (analysis.introEnd >= 0)
                    grid += QStringLiteral(", intro to %1 s").arg(analysis.introEnd, 0, 'f', 3);
                if (analysis.outroStart >= 0)
                    grid += QStringLiteral(", outro from %1 s").arg(analysis.outroStart, 0, 'f', 3);
            }
            // Tempo and grid go in through one call, which fills both places at once; the later
            // calls each fill the lowest number still open, so their order must follow the text.
            return QStringLiteral("%1%2, %3 LUFS, peak %4 dBFS, sound %5-%6 s")
                .arg(tempo, grid)
                .arg(analysis.loudness, 0, 'f', 1)
                .arg(analysis.peak, 0, 'f', 1)
                .arg(analysis.firstAudible, 0, 'f', 2)
                .arg(analysis.lastAudible, 0, 'f', 2);
        }
        case SongAnalysis::Outcome::TooShort:
            return QStringLiteral("too short to measure (%1 s)").arg(analysis.seconds, 0, 'f', 1);
        case SongAnalysis::Outcome::Silent:
            return QStringLiteral("silent");
        case SongAnalysis::Outcome::Stopped:
            return QStringLiteral("stopped");
        case SongAnalysis::Outcome::Unreadable:
            break;
    }
    // Reached by Unreadable, the one outcome that carries a `problem`.
    return QStringLiteral("not analysed: %1").arg(analysis.problem);
}
